#pragma once
// Watches the bar's effects in a running game, frame by frame, for the session tests: every
// angry customer shows its anger, fighters have the fighting point's stars, a table that breaks
// throws splinters and one repaired sparkles, a slap shows its impact, customers running from a
// failed table show their fright and drunk ones leave bubbling. Counts what it saw; records a
// test failure for every effect missing when its event happens.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/fighting/FightingPoint.h"
#include "game/bar/manager/BarManager.h"
#include "game/bar/staff/CustomerSlapper.h"
#include "game/bar/tables/TableBase.h"

namespace session_test {

struct EffectCounts {
    int angerShown = 0;     // angry customers seen with their anger playing (once each)
    int starsShown = 0;     // fighters seen with their fighting point's effect playing (once each)
    int splinters = 0;      // tables seen breaking with splinters in the air
    int sparkles = 0;       // tables seen repaired with a sparkle
    int slapImpacts = 0;    // slaps whose impact was seen on the slapped customer
    int frights = 0;        // customers running from a failed table with their fright shown
    int drunkBubbles = 0;   // drunk customers leaving with their bubbles on
};

class EffectsWatch {
public:
    EffectsWatch() {
        slapToken_ = barkeep::CustomerSlapper::SlapLanded().Subscribe(
            [this](barkeep::CustomerSlapper*, barkeep::CustomerBase* c) { slapped_.emplace_back(c); });
        leavingToken_ = barkeep::CustomerBase::CustomerLeaving().Subscribe(
            [this](barkeep::CustomerBase* c, barkeep::CustomerBase::LeaveReason reason) { OnLeaving(*c, reason); });
    }
    ~EffectsWatch() {
        barkeep::CustomerSlapper::SlapLanded().Unsubscribe(slapToken_);
        barkeep::CustomerBase::CustomerLeaving().Unsubscribe(leavingToken_);
    }
    EffectsWatch(const EffectsWatch&) = delete;
    EffectsWatch& operator=(const EffectsWatch&) = delete;

    const EffectCounts& Counts() const { return counts_; }

    // Call once after every frame.
    void Frame() {
        const barkeep::BarManager* bar = barkeep::BarManager::Instance();
        if (!bar) return;
        for (const auto& h : bar->AngryCustomers()) {
            const barkeep::CustomerBase* c = h.Get();
            if (!c || !c->IsAngry() || c->AllKickReceived()) continue;
            const engine::render::ParticleSystem* mad = c->MadParticle();
            Seen(angerSeen_, c, mad && mad->IsPlaying(), counts_.angerShown, "an angry customer without its anger effect");
            if (!c->IsFighting()) continue;
            const barkeep::FightingPoint* point = c->ActiveFightingPoint();
            const engine::render::ParticleSystem* stars = point ? point->Particle() : nullptr;
            Seen(starsSeen_, c, stars && stars->IsPlaying() && stars->AliveCount() > 0, counts_.starsShown,
                 "a fighter without the fight's effect");
        }
        for (const auto& t : bar->Tables()) {
            const barkeep::TableBase* table = t.Get();
            if (!table) continue;
            const bool broken = table->NeedsRepair();
            bool& before = BrokenBefore(t);
            if (broken && !before) {
                EXPECT_GT(Alive(*table, "Splinters"), 0u) << "a table broke without splinters";
                counts_.splinters += Alive(*table, "Splinters") > 0 ? 1 : 0;
            }
            if (!broken && before) {
                EXPECT_GT(Alive(*table, "Repair Sparkle"), 0u) << "a table was repaired without a sparkle";
                counts_.sparkles += Alive(*table, "Repair Sparkle") > 0 ? 1 : 0;
            }
            before = broken;
        }
        // A slap's impact plays as the slap lands, right after the slapper reports it.
        for (const engine::Handle<barkeep::CustomerBase>& h : slapped_) {
            const barkeep::CustomerBase* c = h.Get();
            if (!c) continue;
            const engine::render::ParticleSystem* hit = c->SlapHitParticle();
            EXPECT_TRUE(hit && hit->AliveCount() > 0) << "a slap landed without its impact";
            counts_.slapImpacts += hit && hit->AliveCount() > 0 ? 1 : 0;
        }
        slapped_.clear();
    }

private:
    static size_t Alive(const barkeep::TableBase& table, const std::string& child) {
        for (const engine::Transform* t : table.GetTransform().Children())
            if (t->Owner().Name() == child)
                if (const auto* p = t->Owner().GetComponent<engine::render::ParticleSystem>()) return p->AliveCount();
        return 0;
    }
    bool& BrokenBefore(const engine::Handle<barkeep::TableBase>& table) {
        for (auto& [t, broken] : broken_)
            if (t.Get() == table.Get()) return broken;
        broken_.emplace_back(table, false);
        return broken_.back().second;
    }
    // Customers are identified by address only (never read through these pointers).
    struct SeenCustomers {
        std::vector<const barkeep::CustomerBase*> shown, failed;
    };
    // Counts a customer the first time its effect shows; fails once per customer it is missing on.
    static void Seen(SeenCustomers& seen, const barkeep::CustomerBase* c, bool shown, int& count, const char* missing) {
        std::vector<const barkeep::CustomerBase*>& list = shown ? seen.shown : seen.failed;
        for (const barkeep::CustomerBase* s : list)
            if (s == c) return;
        list.push_back(c);
        if (shown)
            ++count;
        else
            ADD_FAILURE() << missing;
    }
    void OnLeaving(const barkeep::CustomerBase& c, barkeep::CustomerBase::LeaveReason reason) {
        using Reason = barkeep::CustomerBase::LeaveReason;
        if (reason == Reason::RanAway) {
            const engine::SceneObject* scare = c.ScareObject();
            const auto* p = scare ? scare->GetComponent<engine::render::ParticleSystem>() : nullptr;
            EXPECT_TRUE(scare && scare->ActiveInHierarchy() && p && p->AliveCount() > 0)
                << "a customer ran from its table without its fright";
            counts_.frights += p && p->AliveCount() > 0 ? 1 : 0;
        } else if (reason == Reason::Drunk) {
            const engine::render::ParticleSystem* drunk = c.DrunkParticle();
            EXPECT_TRUE(drunk && drunk->IsPlaying()) << "a drunk customer left without its bubbles";
            counts_.drunkBubbles += drunk && drunk->IsPlaying() ? 1 : 0;
        }
    }

    EffectCounts counts_;
    std::vector<engine::Handle<barkeep::CustomerBase>> slapped_;
    std::vector<std::pair<engine::Handle<barkeep::TableBase>, bool>> broken_;
    SeenCustomers angerSeen_, starsSeen_;
    engine::EventToken slapToken_, leavingToken_;
};

}  // namespace session_test

/*
 * Builds the entries once at start, then keeps them in step with the collector through its events.
 * Entry i, resource i and remaining amount i share one index, so entries must be created in the
 * order of the collector's resource list. Progress redraws the entries; completion redraws them
 * and then hides the configured parent.
 */
#include "game/framework/collecting/MultiResourceCollectorUI.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/serialize/Instantiate.h"
#include "game/framework/collecting/MultiResourceCollector.h"
#include "game/framework/logging/VaskelLogger.h"
#include "game/framework/resources/Resource.h"

namespace barkeep {

void MultiResourceCollectorUI::OnStart() {
    auto* collector = GetObject().GetComponent<MultiResourceCollector>();
    if (!collector) {
        VaskelLogger::LogError("MultiResourceCollectorUI: no MultiResourceCollector on its object", this);
        return;
    }
    _collector = collector;
    if (!_resourceUiPrefab) {
        VaskelLogger::LogError("MultiResourceCollectorUI: no entry template is set", this);
        return;
    }
    // Without a configured parent the entries hang under this object itself.
    engine::Transform* parent =
        _resourceDisplayParent ? _resourceDisplayParent.Get() : &GetObject().GetTransform();
    // Read once, so the collector must have its resource list filled before this start runs;
    // resources added later would get no entry.
    const std::vector<Resource*>& resources = collector->Resources();
    for (size_t i = 0; i < resources.size(); ++i) {
        engine::SceneObject* made = engine::Instantiate(_resourceUiPrefab, parent);
        if (!made) return;
        auto* entry = made->GetComponent<MultiResourceCollectorSingleResourceUI>();
        if (!entry) {
            VaskelLogger::LogError(
                "MultiResourceCollectorUI: the entry template has no MultiResourceCollectorSingleResourceUI", this);
            // The new object is not yet in _resourceUis, so it is destroyed here or it would stay
            // in the scene as an entry that Draw never reaches.
            GetWorld().Destroy(*made);
            return;
        }
        engine::Transform& transform = made->GetTransform();
        // Offsets the position the entry got from its template and parent. With an offset of 0.5,
        // entry 0 stays in place and entry 2 moves by (0, 0, -1).
        transform.SetPosition(transform.Position() +
                              glm::vec3(0.0f, 0.0f, -1.0f) * (_resourceUiOffset * static_cast<float>(i)));
        // A null resource, or one without an icon, leaves the template's sprite in place.
        if (engine::ui::Image* image = entry->Image(); image && resources[i] && !resources[i]->Icon().empty())
            image->SetSprite(resources[i]->Icon());
        // Added even when the image or the resource is missing, since skipping one would shift the
        // index of every later entry.
        _resourceUis.emplace_back(entry);
    }
    _progressToken = collector->CollectProgressed.Subscribe(this, &MultiResourceCollectorUI::Draw);
    _completedToken = collector->CollectCompleted.Subscribe(this, &MultiResourceCollectorUI::HandleCollectCompleted);
    // Shows the starting amounts, which may already include saved payments, without waiting for
    // the first progress event.
    Draw();
}

void MultiResourceCollectorUI::OnDestroy() {
    if (MultiResourceCollector* collector = _collector.Get()) {
        collector->CollectProgressed.Unsubscribe(_progressToken);
        collector->CollectCompleted.Unsubscribe(_completedToken);
    }
    _progressToken = _completedToken = {};
}

void MultiResourceCollectorUI::Draw() {
    MultiResourceCollector* collector = _collector.Get();
    if (!collector) return;
    for (size_t i = 0; i < _resourceUis.size(); ++i) {
        MultiResourceCollectorSingleResourceUI* entry = _resourceUis[i].Get();
        if (!entry) continue;
        const int remaining = collector->GetIndexRemainingAmount(i);
        if (engine::ui::Text* text = entry->Text()) text->SetText(std::to_string(remaining));
        // With 50 asked and 20 paid the entry shows 30; at 50 paid the remainder is 0 and the
        // entry is hidden. It is set on each draw, so an entry would reappear if its remainder
        // rose above 0 again.
        entry->GetObject().SetActive(remaining > 0);
    }
}

void MultiResourceCollectorUI::HandleCollectCompleted() {
    Draw();
    // Only a configured parent is switched off. When the entries sit under this object instead, it
    // stays active and Draw alone hides the paid entries.
    if (engine::Transform* parent = _resourceDisplayParent.Get()) parent->Owner().SetActive(false);
}

struct MultiResourceCollectorSingleResourceUIFields {
    static void Describe(engine::ClassBuilder<MultiResourceCollectorSingleResourceUI>& c) {
        using U = MultiResourceCollectorSingleResourceUI;
        // The registered names here have no leading underscore, unlike the members they fill;
        // content has to use these spellings.
        c.Field("Image", &U::_image);
        c.Field("Text", &U::_text);
    }
};

struct MultiResourceCollectorUIFields {
    static void Describe(engine::ClassBuilder<MultiResourceCollectorUI>& c) {
        using U = MultiResourceCollectorUI;
        c.Field("_resourceDisplayParent", &U::_resourceDisplayParent);
        c.Field("_resourceUiPrefab", &U::_resourceUiPrefab);
        c.Field("_resourceUiOffset", &U::_resourceUiOffset, 0.0f);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<MultiResourceCollectorSingleResourceUI, engine::Component>(
         "MultiResourceCollectorSingleResourceUI", &MultiResourceCollectorSingleResourceUIFields::Describe),
     engine::Register<MultiResourceCollectorUI, engine::Component>("MultiResourceCollectorUI",
                                                                    &MultiResourceCollectorUIFields::Describe),
     true);
}  // namespace

}  // namespace barkeep

/*
 * Each class overrides the callback for its moment, or both callbacks in the enable/disable pair,
 * and invokes a public designer event from it. No state is kept, so nothing limits an event to one
 * run: it runs as often as its callback is called.
 */
#pragma once
// Components that run a designer event at one moment of their object's life.

#include "engine/core/Component.h"
#include "engine/serialize/DesignerEvent.h"

namespace barkeep {

class DesignerEventWhenCreated : public engine::Component {
public:
    engine::DesignerEvent<> Event;
    void OnCreate() override { Event.Invoke(); }
};

class DesignerEventWhenStarted : public engine::Component {
public:
    engine::DesignerEvent<> Event;
    void OnStart() override { Event.Invoke(); }
};

class DesignerEventWhenEnabled : public engine::Component {
public:
    engine::DesignerEvent<> Event;
    void OnEnable() override { Event.Invoke(); }
};

class DesignerEventWhenDisabled : public engine::Component {
public:
    engine::DesignerEvent<> Event;
    void OnDisable() override { Event.Invoke(); }
};

// Keeps both reactions on one component, with separate events so that either can be left without
// actions.
class DesignerEventWhenEnabledOrDisabled : public engine::Component {
public:
    engine::DesignerEvent<> EnableEvent;
    engine::DesignerEvent<> DisableEvent;
    void OnEnable() override { EnableEvent.Invoke(); }
    void OnDisable() override { DisableEvent.Invoke(); }
};

class DesignerEventWhenDestroyed : public engine::Component {
public:
    engine::DesignerEvent<> Event;
    void OnDestroy() override { Event.Invoke(); }
};

}  // namespace barkeep

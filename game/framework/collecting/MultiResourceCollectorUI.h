#pragma once
// The floor display of a multi-resource payment zone: one entry per asked resource (its icon and
// the amount still missing as a plain integer), made from _resourceUiPrefab under
// _resourceDisplayParent when the display starts, the i-th moved _resourceUiOffset × i towards
// the world's back (0, 0, -1). An entry whose resource is fully paid is hidden; the whole display
// goes when the zone completes. The collector is the one on the same object.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"
#include "engine/serialize/TemplateRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace barkeep {

class MultiResourceCollector;

// One entry of the display; the template's root carries it.
class MultiResourceCollectorSingleResourceUI : public engine::Component {
public:
    engine::ui::Image* Image() const { return _image.Get(); }
    engine::ui::Text* Text() const { return _text.Get(); }
    void Configure(engine::ui::Image* image, engine::ui::Text* text) {
        _image = image;
        _text = text;
    }

private:
    friend struct MultiResourceCollectorSingleResourceUIFields;
    engine::Handle<engine::ui::Image> _image;
    engine::Handle<engine::ui::Text> _text;
};

class MultiResourceCollectorUI : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    // For displays set up in code (tests, tools); content sets these through the registry.
    void Configure(engine::Transform* resourceDisplayParent, engine::TemplateRef resourceUiPrefab,
                   float resourceUiOffset) {
        _resourceDisplayParent = resourceDisplayParent;
        _resourceUiPrefab = std::move(resourceUiPrefab);
        _resourceUiOffset = resourceUiOffset;
    }
    size_t EntryCount() const { return _resourceUis.size(); }
    MultiResourceCollectorSingleResourceUI* Entry(size_t i) const {
        return i < _resourceUis.size() ? _resourceUis[i].Get() : nullptr;
    }

private:
    friend struct MultiResourceCollectorUIFields;
    void Draw();
    void HandleCollectCompleted();

    engine::TransformRef _resourceDisplayParent;
    engine::TemplateRef _resourceUiPrefab;
    float _resourceUiOffset = 0.0f;
    engine::Handle<MultiResourceCollector> _collector;
    std::vector<engine::Handle<MultiResourceCollectorSingleResourceUI>> _resourceUis;
    engine::EventToken _progressToken, _completedToken;
};

}  // namespace barkeep

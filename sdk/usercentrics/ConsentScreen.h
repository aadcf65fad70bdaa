#pragma once
// The desktop's consent dialog: a screen in the window listing the services with one switch
// each, and three buttons (bound in content): accept all, deny (only the essential services),
// and save the switches as they stand. Essential services show switched on and locked.
// Non-essential switches start off. Rows beyond the number of services are hidden.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "sdk/usercentrics/ConsentRecord.h"

namespace engine::ui {
class Toggle;
class Text;
}  // namespace engine::ui

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

class ConsentScreen : public engine::Component {
public:
    using Answer = std::function<void(std::vector<ConsentRecord>)>;

    // Fills the rows; `onDismiss` gets the records once, when a button is pressed.
    void Show(std::vector<ConsentService> services, Answer onDismiss);
    bool Answered() const { return answered_; }

    void AcceptAll();
    void DenyAll();
    void SaveChoices();

    std::vector<engine::Handle<engine::ui::Toggle>> _serviceToggles;
    std::vector<engine::Handle<engine::ui::Text>> _serviceLabels;

private:
    void Finish(const std::function<bool(std::size_t)>& status);
    std::vector<ConsentService> services_;
    Answer onDismiss_;
    bool answered_ = false;
};

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_

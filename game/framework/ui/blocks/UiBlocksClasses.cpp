// Content names of the UI building blocks.

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/resources/Resource.h"
#include "game/framework/ui/blocks/PointerClickerActivator.h"
#include "game/framework/ui/blocks/UI_DotProgressDisplay.h"
#include "game/framework/ui/blocks/UI_NotificationDisplay.h"
#include "game/framework/ui/blocks/UI_NotificationDisplayHandler.h"
#include "game/framework/ui/blocks/UI_PopupMenu.h"
#include "game/framework/ui/blocks/UI_SafeAreaController.h"
#include "game/framework/ui/blocks/UI_TabButton.h"
#include "game/framework/ui/blocks/UI_TabController.h"
#include "game/framework/ui/blocks/UI_TabView.h"

namespace barkeep {

// Describes the UI blocks to the engine's class registry, tying names given as strings to C++
// fields and methods. Each static function lists the members of one class on a ClassBuilder, and
// kRegistered hands these functions to engine::Register during static initialisation. The block
// headers that keep their fields private declare this struct a friend, which is what lets it form
// pointers to those members. The strings are separate from the C++ names, so renaming a member in
// code does not rename it in content.
struct UiBlocksFields {
    // The current tween and the remembered text and sprite are not listed, because Show, Hide and
    // the setters produce them at run time.
    static void Display(engine::ClassBuilder<UI_NotificationDisplay>& c) {
        c.Field("_text", &UI_NotificationDisplay::_text);
        c.Field("_image", &UI_NotificationDisplay::_image);
        c.Field("_scaleUpSettings", &UI_NotificationDisplay::_scaleUpSettings);
        c.Field("_scaleDownSettings", &UI_NotificationDisplay::_scaleDownSettings);
        c.Field("_animatedTransform", &UI_NotificationDisplay::_animatedTransform);
        c.Method("Show", &UI_NotificationDisplay::Show);
        c.Method("Hide", &UI_NotificationDisplay::Hide);
    }
    // An entry is a plain struct and not a component; describing it gives names to the parts of
    // each element in the handler's _namedDisplays.
    static void Entry(engine::ClassBuilder<NamedDisplayEntry>& c) {
        c.Field("Name", &NamedDisplayEntry::Name);
        c.Field("Display", &NamedDisplayEntry::Display);
    }
    static void Handler(engine::ClassBuilder<UI_NotificationDisplayHandler>& c) {
        c.Field("_namedDisplays", &UI_NotificationDisplayHandler::_namedDisplays);
        c.Field("_resourceMissingNotification", &UI_NotificationDisplayHandler::_resourceMissingNotification);
        // The third argument repeats the member's initialiser in the header, so a change to the
        // default text has to be made in both places.
        c.Field("_resourceMissingFormat", &UI_NotificationDisplayHandler::_resourceMissingFormat,
                std::string("Not Enough {0}"));
        // The two methods take only the name; TryFindNotification, which returns its display
        // through a reference parameter, is not listed.
        c.Method("ShowNotification", &UI_NotificationDisplayHandler::ShowNotification);
        c.Method("HideNotification", &UI_NotificationDisplayHandler::HideNotification);
        c.Method("ShowResourceMissingWarning", &UI_NotificationDisplayHandler::ShowResourceMissingWarning);
        c.Method("HideResourceMissingWarning", &UI_NotificationDisplayHandler::HideResourceMissingWarning);
    }
    static void Popup(engine::ClassBuilder<UI_PopupMenu>& c) {
        // The values passed as third arguments in this function equal the initialisers in the
        // header, such as 0.25f to expand and 0.2f to collapse, and have to be kept in step with
        // them.
        c.Field("_itemSpacing", &UI_PopupMenu::_itemSpacing, glm::vec2(0.0f, 100.0f));
        c.Field("_expandDuration", &UI_PopupMenu::_expandDuration, 0.25f);
        c.Field("_expandEase", &UI_PopupMenu::_expandEase, engine::Ease::OutBack);
        c.Field("_collapseDuration", &UI_PopupMenu::_collapseDuration, 0.2f);
        c.Field("_collapseEase", &UI_PopupMenu::_collapseEase, engine::Ease::InSine);
        c.Field("_collapsePoint", &UI_PopupMenu::_collapsePoint);
        c.Field("_itemsParent", &UI_PopupMenu::_itemsParent);
        c.Field("_animate", &UI_PopupMenu::_animate, true);
        // OnCreate collapses the menu and sets this to false, so a value of true given before
        // creation does not open the menu.
        c.Field("_expanded", &UI_PopupMenu::_expanded, false);
        // ToggleState takes no argument and uses _animate, while Expand and Collapse expect the
        // caller to say whether to animate.
        c.Method("ToggleState", &UI_PopupMenu::ToggleState);
        c.Method("Expand", &UI_PopupMenu::Expand);
        c.Method("Collapse", &UI_PopupMenu::Collapse);
    }
    // The four fields are the same ones Configure sets; _dotImages is left out because Initialize
    // fills it.
    static void Dots(engine::ClassBuilder<UI_DotProgressDisplay>& c) {
        c.Field("_dotPrefab", &UI_DotProgressDisplay::_dotPrefab);
        c.Field("_dotsParent", &UI_DotProgressDisplay::_dotsParent);
        c.Field("_activeColor", &UI_DotProgressDisplay::_activeColor);
        c.Field("_inactiveColor", &UI_DotProgressDisplay::_inactiveColor);
        c.Method("Initialize", &UI_DotProgressDisplay::Initialize);
        c.Method("UpdateProgress", &UI_DotProgressDisplay::UpdateProgress);
    }
    static void TabButton(engine::ClassBuilder<UI_TabButton>& c) {
        c.Field("_isSelected", &UI_TabButton::_isSelected, false);
        c.Field("_tabImage", &UI_TabButton::_tabImage);
        c.Field("_unselected", &UI_TabButton::_unselected);
        c.Field("_selectedColor", &UI_TabButton::_selectedColor);
        // UI_TabController::Load overwrites this with the view at the button's child index, or
        // with null when there is none, so a value given here lasts only for buttons outside such
        // a controller.
        c.Field("_view", &UI_TabButton::_view);
        // Listed so that a button's click can be bound to it by name; from there Clicked carries
        // the click to the tab controller.
        c.Method("OnClick", &UI_TabButton::OnClick);
        c.Method("SetSelected", &UI_TabButton::SetSelected);
    }
    static void TabView(engine::ClassBuilder<UI_TabView>& c) { c.Field("Content", &UI_TabView::Content); }
    // _tabs and _clickTokens are absent because Load builds them from the children of the two
    // parents.
    static void Tabs(engine::ClassBuilder<UI_TabController>& c) {
        c.Field("_tabsParent", &UI_TabController::_tabsParent);
        c.Field("_viewsParent", &UI_TabController::_viewsParent);
        c.Method("Load", &UI_TabController::Load);
    }
    static void SafeArea(engine::ClassBuilder<UI_SafeAreaController>& c) {
        c.Field("_canvas", &UI_SafeAreaController::_canvas);
        c.Field("_safeAreaRectTransform", &UI_SafeAreaController::_safeAreaRectTransform);
        // OnCreate fits the rectangle only once; with the method listed, the fit can also be
        // requested again by name.
        c.Method("ApplySafeArea", &UI_SafeAreaController::ApplySafeArea);
    }
    // The class must keep these members under these names and accessible to this struct, or the
    // pointers below do not compile.
    static void Finger(engine::ClassBuilder<PointerClickerActivator>& c) {
        c.Field("_fingerClickAnimation", &PointerClickerActivator::_fingerClickAnimation);
        c.Field("_buttonTransform", &PointerClickerActivator::_buttonTransform);
        c.Field("_buttonScaleSettings", &PointerClickerActivator::_buttonScaleSettings);
        c.Method("Activate", &PointerClickerActivator::Activate);
        c.Method("Deactivate", &PointerClickerActivator::Deactivate);
    }
};

namespace {
// The lambda is called on the spot, so registration is a side effect of initialising this
// constant. Nothing reads the value, hence maybe_unused. Since it sits in an unnamed namespace, no
// other source can refer to it; if this code is linked from a static library, the linker has to be
// told to keep it, or the classes stay unregistered.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    // A function in UiBlocksFields has no effect until it is passed to Register here, so a new
    // block needs both.
    engine::Register<UI_NotificationDisplay, Component>("UI_NotificationDisplay", &UiBlocksFields::Display);
    // The base is void because NamedDisplayEntry does not derive from Component, unlike the other
    // types registered here.
    engine::Register<NamedDisplayEntry, void>("NamedDisplayEntry", &UiBlocksFields::Entry);
    engine::Register<UI_NotificationDisplayHandler, Component>("UI_NotificationDisplayHandler",
                                                               &UiBlocksFields::Handler);
    engine::Register<UI_PopupMenu, Component>("UI_PopupMenu", &UiBlocksFields::Popup);
    engine::Register<UI_DotProgressDisplay, Component>("UI_DotProgressDisplay", &UiBlocksFields::Dots);
    engine::Register<UI_TabButton, Component>("UI_TabButton", &UiBlocksFields::TabButton);
    engine::Register<UI_TabView, Component>("UI_TabView", &UiBlocksFields::TabView);
    engine::Register<UI_TabController, Component>("UI_TabController", &UiBlocksFields::Tabs);
    engine::Register<UI_SafeAreaController, Component>("UI_SafeAreaController", &UiBlocksFields::SafeArea);
    engine::Register<PointerClickerActivator, Component>("PointerClickerActivator", &UiBlocksFields::Finger);
    return true;
}();
}  // namespace

}  // namespace barkeep

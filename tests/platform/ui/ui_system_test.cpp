/*
 * Drives the interface with queued pointer events and checks which element is hit, which button
 * fires and what pointer handlers hear. An event takes effect only when the backend steps a frame,
 * so the helpers queue one event and step once, which leaves the state between press and release
 * open to inspection. HitTest names the topmost element at a point, while a press may be taken by
 * an ancestor of that element. PressButton reaches a button without a pointer but refuses the same
 * buttons that a tap cannot fire.
 */
#include "platform/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

// A pointer receiver that writes down what it was told.
class Recorder : public Component, public PointerHandler {
public:
    // Keeps a copy of the data, so a test can read it after the frame that delivered it is over.
    void OnPointerDown(const PointerEventData& data) override { downs.push_back(data); }
    void OnPointerUp(const PointerEventData& data) override { ups.push_back(data); }
    std::vector<PointerEventData> downs, ups;
};

class UiSystemTest : public UiFixture {
protected:
    void PressAt(glm::vec2 point) {
        world.input().QueuePointerDown(point);
        backend.Step();
    }
    void MoveTo(glm::vec2 point) {
        world.input().QueuePointerMove(point);
        backend.Step();
    }
    void ReleaseAt(glm::vec2 point) {
        world.input().QueuePointerUp(point);
        backend.Step();
    }
    // Runs the action with the log captured and returns the lines logged meanwhile, so lines from
    // the test's own setup stay out of the count.
    std::vector<std::string> Warnings(const std::function<void()>& action) {
        Log::StartCapture();
        action();
        return Log::StopCapture();
    }

    // The button's listener holds a reference to this counter. The base fixture's world and canvas
    // are built before these members, which is what lets the next initializer create a button.
    int clicks = 0;
    Button& button = MakeButton("start", {0, -300}, {400, 150}, clicks);  // screen (340-740, 585-735)
    // The button's centre: the canvas centre (540, 960) moved down by 300. The point outside lies
    // above the button's top edge at 735.
    const glm::vec2 inside{540, 660};
    const glm::vec2 outside{540, 900};
};

TEST_F(UiSystemTest, ATapInsideFiresOnceAndATapOutsideDoesNot) {
    EXPECT_EQ(ui.HitTest(inside), &button.gameObject());
    EXPECT_TRUE(ui.IsPointerOverUi(inside));
    EXPECT_EQ(ui.HitTest(outside), nullptr);
    EXPECT_FALSE(ui.IsPointerOverUi(outside));

    TapAt(outside);
    EXPECT_EQ(clicks, 0);
    TapAt(inside);
    EXPECT_EQ(clicks, 1);
    TapAt({341, 586});  // just inside the corner
    EXPECT_EQ(clicks, 2);
    TapAt({339, 586});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, ButtonsFireOnReleaseInsideTheButtonWhereThePressBegan) {
    PressAt(inside);
    // The press alone fires nothing; the click waits for the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(button.state(), ButtonState::Pressed);
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());

    // Released outside: nothing.
    PressAt(inside);
    ReleaseAt(outside);
    EXPECT_EQ(clicks, 1);

    // Pressed outside and released inside: nothing either.
    PressAt(outside);
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 1);

    // Dragged off (the pressed look goes) and back on (it returns): the release inside fires.
    PressAt(inside);
    // Leaving the button drops only its pressed look. The press still belongs to it, or coming
    // back could not restore the look and fire.
    MoveTo(outside);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(button.state(), ButtonState::Normal);
    MoveTo(inside);
    EXPECT_TRUE(button.pressed());
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, ACancelledPressFiresNothingAndTheNextTapDoes) {
    RectTransform& field = Element("inputManager", {0, 300}, {1080, 600});
    // The Image is what makes the field something a pointer can hit; a bare RectTransform lets
    // taps through.
    field.gameObject().AddComponent<Image>();
    Recorder& recorder = field.gameObject().AddComponent<Recorder>();
    PressAt(inside);
    EXPECT_TRUE(button.pressed());
    // A cancel carries no position of its own, so the handler below is given the last one known,
    // the moved-to (120, 1310) and not the pressed (100, 1300).
    world.input().QueuePointerCancel();
    backend.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed());
    // Shows that the cancelled press left nothing behind that would swallow or double the next
    // click.
    TapAt(inside);
    EXPECT_EQ(clicks, 1);

    // A pointer handler hears the cancel as its release, where the pointer last was.
    PressAt({100, 1300});
    MoveTo({120, 1310});
    world.input().QueuePointerCancel();
    backend.Step();
    ASSERT_EQ(recorder.ups.size(), 1u);
    ExpectNear(recorder.ups[0].position, {120, 1310});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ReleaseOverAnotherButtonFiresNeither) {
    int otherClicks = 0;
    MakeButton("other", {0, 300}, {400, 150}, otherClicks);
    PressAt(inside);
    // The centre of the other button, 960 + 300. The button under the release never had the press,
    // and the one that had it is not under the release.
    ReleaseAt({540, 1260});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(UiSystemTest, TheTopmostOfOverlappingElementsWins) {
    // Drawn in order: button, then a later sibling panel with a deep child, then a later button on top.
    RectTransform& panel = Element("panel", {0, -300}, {200, 200});
    // Across the row y = 660, start covers x 340 to 740, deep 490 to 590 and later 550 to 650. So
    // 520 is on deep but not on later, 600 is on later only, above start, and 380 is on start
    // alone.
    int deepClicks = 0, laterClicks = 0;
    Button& deep = MakeButton("deep", panel.transform(), {0, 0}, {100, 100}, deepClicks);
    Button& later = MakeButton("later", {60, -300}, {100, 100}, laterClicks);

    EXPECT_EQ(ui.HitTest({520, 660}), &deep.gameObject());    // the child over the earlier button
    EXPECT_EQ(ui.HitTest({600, 660}), &later.gameObject());   // the later sibling over the deep child
    EXPECT_EQ(ui.HitTest({380, 660}), &button.gameObject());  // only the first button there

    TapAt({600, 660});
    TapAt({520, 660});
    TapAt({380, 660});
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(deepClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ALaterCanvasIsOverAnEarlierOne) {
    GameObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<Canvas>();
    int overlayClicks = 0;
    MakeButton("cover", overlay.transform(), {0, -300}, {100, 100}, overlayClicks);
    // The cover and the start button share this centre, so the order of the canvases alone decides
    // which one fires.
    TapAt(inside);
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiSystemTest, ATapOnAButtonsPictureIsATapOnTheButton) {
    RectTransform& icon = Element("icon", button.transform(), {0, 0}, {50, 50});
    icon.gameObject().AddComponent<Image>().sprite = "gear";
    // The hit is the icon itself, and the click still arrives because the press is passed up to
    // the button above it in the tree.
    EXPECT_EQ(ui.HitTest(inside), &icon.gameObject());
    TapAt(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, OnlyRaycastTargetImagesBlockTheButtonsBelow) {
    RectTransform& cover = Element("cover", {0, -300}, {600, 300});
    Image& image = cover.gameObject().AddComponent<Image>();
    image.raycastTarget = false;
    TapAt(inside);
    EXPECT_EQ(clicks, 1);

    // The cover hides the whole button and has no button among its parents, so the tap ends there
    // and the count stays at 1.
    image.raycastTarget = true;
    EXPECT_EQ(ui.HitTest(inside), &cover.gameObject());
    TapAt(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, AButtonAPlayerCannotPressNeitherFiresNorBlocksTheWorld) {
    RectTransform& panel = Element("panel", {0, 0}, {1080, 1920});
    int panelClicks = 0;
    Button& panelButton = MakeButton("continue", panel.transform(), {0, -300}, {400, 150}, panelClicks);
    // The fixture's button lies at the same spot. Left active, it would take the taps that pass
    // through the panel and make every case look blocked.
    button.gameObject().SetActive(false);
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();

    const struct {
        const char* name;
        std::function<void()> make;
        bool blocksTaps;  // the tap lands on the interface even though nothing fires
    } cases[] = {
        {"faded out", [&] { group.alpha = 0; }, false},
        {"inactive", [&] { panelButton.gameObject().SetActive(false); }, false},
        {"inactive panel", [&] { panel.gameObject().SetActive(false); }, false},
        {"taps pass through its group", [&] { group.blocksRaycasts = false; }, false},
        {"scaled to nothing", [&] { panelButton.transform().SetLocalScale(glm::vec3(0)); }, false},
        {"not interactable", [&] { panelButton.interactable = false; }, true},
        {"group not interactable", [&] { group.interactable = false; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case leaves its change in place, so everything the cases touch is put back before
        // the next one.
        group.alpha = 1;
        group.interactable = group.blocksRaycasts = true;
        panel.gameObject().SetActive(true);
        panelButton.gameObject().SetActive(true);
        panelButton.interactable = true;
        panelButton.transform().SetLocalScale(glm::vec3(1));
        c.make();

        EXPECT_EQ(ui.IsPointerOverUi(inside), c.blocksTaps);
        TapAt(inside);
        // Only the direct press is captured: a refusal returns false and logs exactly one line,
        // which names the button.
        const auto warnings = Warnings([&] { EXPECT_FALSE(ui.PressButton(panelButton)); });
        EXPECT_EQ(panelClicks, 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("\"continue\""), std::string::npos) << warnings[0];
        EXPECT_FALSE(ui.WhyNotPressable(panelButton).empty());
    }
}

TEST_F(UiSystemTest, APressableButtonIsPressedByNameAndByATapOnItsCentre) {
    // An empty reason means pressable; the refused buttons in the test above each give some text.
    EXPECT_EQ(ui.WhyNotPressable(button), "");
    const auto warnings = Warnings([&] { EXPECT_TRUE(ui.PressButton(button)); });
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(clicks, 1);

    const glm::vec2 centre = button.GetComponent<RectTransform>()->screenCentre();
    ExpectNear(centre, {540, 660});
    TapAt(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, AButtonMadeUnpressableDuringThePressDoesNotFire) {
    PressAt(inside);
    // Whether a button may fire is judged again at the release, so having accepted the press is
    // not enough.
    button.interactable = false;
    EXPECT_EQ(button.state(), ButtonState::Disabled);
    ReleaseAt(inside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiSystemTest, PointerHandlersHearThePressOnTheirElementAndItsRelease) {
    RectTransform& field = Element("inputManager", {0, 300}, {1080, 600});
    field.gameObject().AddComponent<Image>();
    Recorder& recorder = field.gameObject().AddComponent<Recorder>();
    RectTransform& child = Element("cursor", field.transform(), {0, 0}, {100, 100});
    child.gameObject().AddComponent<Image>();

    PressAt({100, 1300});
    ReleaseAt({100, 100});  // released off the element: the release still goes to the handler pressed
    ASSERT_EQ(recorder.downs.size(), 1u);
    ASSERT_EQ(recorder.ups.size(), 1u);
    ExpectNear(recorder.downs[0].position, {100, 1300});
    EXPECT_EQ(recorder.downs[0].hit.get(), &field.gameObject());
    ExpectNear(recorder.ups[0].position, {100, 100});
    // The release carries both its own point and the point where the press began. Its hit is empty
    // because no element lies at (100, 100).
    ExpectNear(recorder.ups[0].pressPosition, {100, 1300});
    EXPECT_FALSE(recorder.ups[0].hit);

    // A press on the child reaches the nearest handler above it; a press covered by a button does not.
    TapAt({540, 1260});
    ASSERT_EQ(recorder.downs.size(), 2u);
    // The handler sits on the field, but the data names the child, the element actually under the
    // pointer.
    EXPECT_EQ(recorder.downs[1].hit.get(), &child.gameObject());
    // The new button is a later sibling of the field and covers the tap point. It counts into the
    // same clicks, which is why that becomes 1 without a tap on the start button.
    MakeButton("over", {0, 300}, {300, 300}, clicks);
    TapAt({540, 1260});
    EXPECT_EQ(recorder.downs.size(), 2u);
    EXPECT_EQ(clicks, 1);
    TapAt(outside);
    EXPECT_EQ(recorder.downs.size(), 2u);
}

TEST_F(UiSystemTest, AListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Added after the counting listener, which still runs. The exception must not leave the frame
    // step, or it would end the test; it turns into one log line that carries its message.
    button.onClick.AddListener([] { throw std::runtime_error("broken action"); });
    const auto lines = Warnings([&] { TapAt(inside); });
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken action"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine

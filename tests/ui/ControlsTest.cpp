/*
 * Tests when each control wrapper fires its notify event. A combo box fires only on a user's
 * choice, most other controls fire whenever code changes their value, no control fires for a
 * repeated value, and speed buttons follow their group's rules.
 */
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/RadioGroup.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TrackBar.h"
#include "ui/controls/UpDown.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

class ControlEvents : public testing::Test {
protected:
    // Each handler checks that it got the expected sender and counts the call in fired, which
    // every handler of a test shares.
    template <class Control> TNotifyEvent Counter(Control* expectedSender)
    {
        return [this, expectedSender](QObject* sender) {
            EXPECT_EQ(sender, expectedSender);
            ++fired;
        };
    }

    int fired = 0;
};

TEST_F(ControlEvents, ComboBoxFiresOnlyOnUserChoice)
{
    TComboBox combo;
    combo.SetItems({"a", "b", "c"});
    combo.OnChange = Counter(&combo);
    combo.SetItemIndex(2);
    // Text equal to an item selects that item (index 0 here), still without an event.
    combo.SetText("a");
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(combo.ItemIndex(), 0);
    // Emitting activated stands in for a user's choice.
    emit combo.activated(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ControlEvents, ComboBoxIndexOutsideItemsMeansNoSelection)
{
    TComboBox combo;
    combo.SetItems({"a", "b"});
    // An index past the last item (index 5 of two items) leaves no item selected.
    combo.SetItemIndex(5);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(ControlEvents, TrackBarFiresWhenCodeMovesIt)
{
    TTrackBar bar;
    bar.SetMin(0);
    bar.SetMax(10);
    bar.OnChange = Counter(&bar);
    bar.SetPosition(4);
    // Moving to the same position again fires nothing, so two calls give one event.
    bar.SetPosition(4);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(bar.Position(), 4);
}

TEST_F(ControlEvents, UpDownFiresWhenCodeMovesIt)
{
    TUpDown upDown;
    upDown.SetRange(1, 50);
    upDown.OnChange = Counter(&upDown);
    upDown.SetPosition(7);
    EXPECT_EQ(fired, 1);
}

TEST_F(ControlEvents, CheckBoxFiresWhenCodeChangesChecked)
{
    TCheckBox box;
    box.OnClick = Counter(&box);
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(fired, 2);
}

TEST_F(ControlEvents, EditFiresWhenCodeSetsText)
{
    TEdit edit;
    edit.OnChange = Counter(&edit);
    edit.SetText("12");
    EXPECT_EQ(fired, 1);
}

TEST_F(ControlEvents, RadioGroupFiresForCheckedItemOnly)
{
    TRadioGroup group;
    group.SetItems({"one", "two", "three"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.OnClick = Counter(&group);
    group.SetItemIndex(1);
    group.SetItemIndex(2);  // unchecks 1 (no event) and checks 2
    group.SetItemIndex(2);
    EXPECT_EQ(fired, 2);
    // -1 unchecks every item and fires no event.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(group.Item(2), "three");
}

struct ButtonPair {
    QWidget parent;
    TSpeedButton* a;
    TSpeedButton* b;
    // The buttons are children of parent, which deletes them; parent is declared first, so it
    // exists when they are made.
    ButtonPair(int group, bool allowAllUp) : a(new TSpeedButton("a", &parent)), b(new TSpeedButton("b", &parent))
    {
        for (TSpeedButton* button : {a, b}) {
            button->SetGroupIndex(group);
            button->SetAllowAllUp(allowAllUp);
        }
    }
};

TEST_F(ControlEvents, SpeedButtonsOfOneGroupLatchExclusively)
{
    // Both buttons share group 406, and all of them may be up.
    ButtonPair pair(406, true);
    pair.a->OnClick = Counter(pair.a);
    pair.a->click();
    EXPECT_TRUE(pair.a->Down());
    pair.b->click();
    EXPECT_FALSE(pair.a->Down());
    EXPECT_TRUE(pair.b->Down());
    pair.b->click();  // all may be up
    EXPECT_FALSE(pair.b->Down());
    // Only a's clicks count, because b has no handler and raising a by clicking b fired nothing.
    EXPECT_EQ(fired, 1);
}

TEST_F(ControlEvents, SpeedButtonWithoutAllUpStaysDownButStillFires)
{
    ButtonPair pair(5, false);
    pair.a->OnClick = Counter(pair.a);
    pair.a->click();
    // Without all-up, clicking a down button leaves it down, yet each click fires.
    pair.a->click();
    EXPECT_TRUE(pair.a->Down());
    EXPECT_EQ(fired, 2);
}

TEST_F(ControlEvents, SpeedButtonDownSetInCodeFiresNothingAndRaisesGroup)
{
    ButtonPair pair(406, true);
    pair.a->OnClick = Counter(pair.a);
    pair.a->SetDown(true);
    // Putting b down in code raises a, as a click would, with no event.
    pair.b->SetDown(true);
    EXPECT_FALSE(pair.a->Down());
    EXPECT_EQ(fired, 0);
}

TEST_F(ControlEvents, SpeedButtonWithoutGroupNeverLatches)
{
    QWidget parent;
    auto* button = new TSpeedButton("0", &parent);
    button->OnClick = Counter(button);
    button->click();
    // With no group index set, neither a click nor SetDown leaves the button down.
    button->SetDown(true);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(fired, 1);
}

}  // namespace

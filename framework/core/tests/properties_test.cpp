#include <gtest/gtest.h>

#include "framework/core/entity.h"
#include "framework/core/properties.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/format_settings.h"
#include "platform/ui/service/ui_service.h"

namespace {

enum TColourKind { ckRed, ckGreen, ckBlue };
const TEnumInfo& EnumInfo(TColourKind) {
    static const TEnumInfo info("TColourKind", {"ckRed", "ckGreen", "ckBlue"});
    return info;
}

}  // namespace

class TSample : public Derive<TSample, TOwnerEntity> {
public:
    int Number = 0;
    bool Flag = false;
    double Amount = 0;
    char Letter = 'a';
    TColourKind Colour = ckRed;
    TSet<TColourKind> Colours;
    TElement* Link = nullptr;
    std::string text_;
    int writes = 0;

    std::string GetText() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    bool TextStored() const { return !text_.empty(); }
    void SetCommand(int v) { writes += v; }
    int GetFailing() const { throw rtl::Exception("boom"); }
    double GetFailingFloat() const { throw rtl::Exception("boom"); }
    void SetFailing(int) { throw rtl::Exception("boom"); }

    static void Publish(TPublisher<TSample>& p) {
        p.Prop("Number", &TSample::Number);
        p.Prop("Flag", &TSample::Flag);
        p.Prop("Amount", &TSample::Amount);
        p.Prop("Letter", &TSample::Letter);
        p.Prop("Colour", &TSample::Colour);
        p.Prop("Colours", &TSample::Colours);
        p.Prop("Link", &TSample::Link);
        p.Prop("Text", &TSample::GetText, &TSample::SetText).Stored(&TSample::TextStored);
        p.Write("Command", &TSample::SetCommand).Stored(false);
        p.Prop("Failing", &TSample::GetFailing, &TSample::SetFailing);
        p.Prop("FailingFloat", &TSample::GetFailingFloat);
        p.Prop("Lambda", [](TSample& s) { return s.Number * 2; }, [](TSample& s, int v) { s.Number = v / 2; });
    }
};

TEST(Properties, TextForms) {
    rtl::TFormatSettingsScope scope;
    ui::ScriptedServices ui;
    TSample s;
    EXPECT_EQ(GetPropertyValueByName(&s, "flag"), "False");
    for (const char* t : {"true", "TRUE", "1"}) {
        s.Flag = false;
        SetPropertyByName(&s, "Flag", t);
        EXPECT_TRUE(s.Flag) << t;
    }
    SetPropertyByName(&s, "Flag", "0");
    EXPECT_FALSE(s.Flag);
    s.Flag = true;
    SetPropertyByName(&s, "Flag", "yes");
    EXPECT_TRUE(s.Flag);
    EXPECT_EQ(GetPropertyValueByName(&s, "FLAG"), "True");

    s.Amount = 1.5;
    EXPECT_EQ(GetPropertyValueByName(&s, "Amount"), "1,5");
    SetPropertyByName(&s, "Amount", "2.5");
    EXPECT_DOUBLE_EQ(s.Amount, 2.5);
    SetPropertyByName(&s, "Amount", "3,5");
    EXPECT_DOUBLE_EQ(s.Amount, 3.5);

    SetPropertyByName(&s, "Number", "12abc");
    EXPECT_EQ(s.Number, 0);
    SetPropertyByName(&s, "Number", "$1F");
    EXPECT_EQ(s.Number, 31);

    s.Colours = {ckRed, ckBlue};
    EXPECT_EQ(GetPropertyValueByName(&s, "Colours"), "5");
    SetPropertyByName(&s, "Colour", "ckblue");
    EXPECT_EQ(s.Colour, ckBlue);
    SetPropertyByName(&s, "Colour", "7");
    EXPECT_EQ(s.Colour, ckBlue);

    EXPECT_EQ(GetPropertyValueByName(&s, "Link"), "0");
    TElement target;
    SetPropertyByName(&s, "Link", std::to_string(ReferenceNumberOf(&target)));
    EXPECT_EQ(s.Link, &target);
    SetPropertyByName(&s, "Link", "0");
    EXPECT_EQ(s.Link, nullptr);
    SetPropertyByName(&s, "Link", "5");
    EXPECT_EQ(s.Link, nullptr);

    EXPECT_EQ(GetPropertyValueByName(&s, "Command"), "");
    SetPropertyByName(&s, "Command", "3");
    EXPECT_EQ(s.writes, 3);
    EXPECT_EQ(GetPropertyValueByName(&s, "Failing"), "Err Ord Value");
    EXPECT_EQ(GetPropertyValueByName(&s, "FailingFloat"), "Err Value");
    SetPropertyByName(&s, "Failing", "4");
    EXPECT_EQ(ui.LastText(), "Error filling property Failing by string 4");
    SetPropertyByName(&s, "Lambda", "10");
    EXPECT_EQ(s.Number, 5);
    EXPECT_EQ(GetPropertyValueByName(&s, "Lambda"), "10");
    EXPECT_EQ(PropertyNameAt(&s, 0), "ID");
}

/*
 * Saves a small tree of geometry elements, loads it again, compares the values and saves the
 * loaded tree a second time to compare the bytes. The same test runs for both file forms: Save
 * chooses the writer, while Load uses one loader for either. The forms do not keep the same
 * things, so the test checks the common values first and then branches. The classes must be
 * registered before a load, which the fixture does in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/geometry/geometry_elements.h"
#include "framework/modelfile/model_reader.h"
#include "framework/modelfile/model_writer.h"
#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"
#include "test_support/bytes.h"
#include "test_support/scratch_dir.h"

namespace {

std::string OutputPath(const std::string& name) { return (testsupport::ScratchDir() / name).string(); }

using testsupport::ReadBytes;

// ModelFile goes through TQuiraSaver and ComponentStream through TSaver. The form also decides
// which values the test may expect back.
enum class TForm { ModelFile, ComponentStream };

void Save(TForm form, TElement* root, const std::string& path) {
    if (form == TForm::ModelFile) {
        std::unique_ptr<TQuiraSaver> saver(TQuiraSaver::Create(path));
        saver->SetInput(root);
        saver->DoIt();
    } else {
        TSaver saver;
        saver.SetName(path);
        saver.SetInput(root);
        saver.DoIt();
    }
}

// Takes no form, because the loader handles both from the path alone. The caller owns the returned
// tree, which outlives the loader.
std::unique_ptr<TElement> Load(const std::string& path) {
    std::unique_ptr<TQuiraLoader> loader(TQuiraLoader::Create(path));
    loader->DoIt();
    return std::unique_ptr<TElement>(loader->GetOutput());
}

// A coordinate pair, a page, both projections and an area with a hole under one entity.
std::unique_ptr<TOwnerEntity> Sample() {
    // The root takes the elements in the order of the SetNextElement calls. The test fetches them
    // by index 0 to 5, so a new element belongs at the end or the indexes there must change.
    auto root = std::make_unique<TOwnerEntity>();
    root->SetName("map");
    auto* c = new T2DCoordinate(1.5, -2.25);
    c->CS = 3;
    root->SetNextElement(c);
    auto* c3 = new T3DCoordinate();
    c3->SetX(1), c3->SetY(2), c3->SetZ(3.5);
    root->SetNextElement(c3);
    auto* page = new T_Page();
    page->SetName("page");
    page->SetColor(0x00FFEEDD);
    // The two resolutions differ so that a mix-up of horizontal and vertical would show in VRes
    // and FY.
    page->SetResolution(3779.5, 3000);
    page->SetPageRect({0, 0, 600, 400});
    page->SetPrintRect({10, 20, 590, 380});
    root->SetNextElement(page);
    auto* plain = new TProjection();
    plain->SetCenter(5, 6);
    plain->SetScale(2000);
    plain->VirtualScale = 2500;
    plain->OriginY = 99;  // not in the stream form
    root->SetNextElement(plain);
    auto* proj = new TPageProjection();
    // The projection refers to the page, which is already a child of the root and comes before it
    // in the file.
    proj->SetView(1000, 2000, page, 5000);
    proj->SetAngle(0.25);
    root->SetNextElement(proj);
    auto* area = new TAreaElement();
    // Away from 0: a zero MinX is not written and would read back as an empty extent's.
    for (auto [x, y] : {std::pair{1.0, 1.0}, {1.0, 11.0}, {11.0, 11.0}, {11.0, 1.0}}) area->AddWithBounds(new T2DCoordinate(x, y));
    // The hole is 2 by 2 in an area of 10 by 10, and both rings run in the direction that gives a
    // positive area.
    auto* hole = new TAreaElement();
    for (auto [x, y] : {std::pair{4.0, 4.0}, {4.0, 6.0}, {6.0, 6.0}, {6.0, 4.0}}) hole->AddWithBounds(new T2DCoordinate(x, y));
    area->AddHole(hole);
    root->SetNextElement(area);
    return root;
}

class GeometryStreams : public ::testing::TestWithParam<TForm> {
protected:
    // Runs before the test of each form, so in one process these registrations are repeated.
    void SetUp() override {
        quira_messages::Install();
        RegisterCoreClasses();
        RegisterGeometryClasses();
    }
};

TEST_P(GeometryStreams, RoundTripWithIdenticalBytesOnASecondSave) {
    const TForm form = GetParam();
    const std::string tag = form == TForm::ModelFile ? "model" : "stream";
    // The tag keeps the files of the two forms apart in the shared scratch directory.
    const std::string first = OutputPath(tag + "1.qrm"), second = OutputPath(tag + "2.qrm");
    auto root = Sample();
    Save(form, root.get(), first);
    std::unique_ptr<TElement> loaded = Load(first);
    auto* r = As<TEntity>(loaded.get());
    // A failed cast gives null, and ASSERT ends the test before the pointer is used. The same
    // guard follows each cast below.
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->GetCount(), 6);

    auto* c = As<T2DCoordinate>(r->GetElement(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetX(), 1.5);
    EXPECT_EQ(c->GetY(), -2.25);
    EXPECT_EQ(c->CS, 3);
    auto* c3 = As<T3DCoordinate>(r->GetElement(1));
    ASSERT_NE(c3, nullptr);
    EXPECT_EQ(c3->GetZ(), 3.5);
    auto* plain = As<TProjection>(r->GetElement(3));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Center_X, 5);
    EXPECT_EQ(plain->Scale, 2000);
    EXPECT_EQ(plain->VirtualScale, 2500);
    // 99 was set before saving. The 0 shows that neither form carries the value.
    EXPECT_EQ(plain->OriginY, 0);
    auto* proj = As<TPageProjection>(r->GetElement(4));
    ASSERT_NE(proj, nullptr);
    EXPECT_EQ(proj->Center_Y, 2000);
    EXPECT_EQ(proj->Scale, 5000);
    auto* area = As<TAreaElement>(r->GetElement(5));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetCount(), 4);
    EXPECT_EQ(area->GetMaxX(), 11);

    auto* page = As<T_Page>(r->GetElement(2));
    ASSERT_NE(page, nullptr);
    if (form == TForm::ComponentStream) {
        // The raw blocks carry the page, and the projection finds it again.
        EXPECT_EQ(page->Color, 0x00FFEEDD);
        EXPECT_EQ(page->VRes, 3000);
        EXPECT_EQ(page->PrintRect, (TDeviceRect{10, 20, 590, 380}));
        // Comparing pointers shows that the reference leads to the loaded page itself and not to a
        // second copy.
        EXPECT_EQ(proj->GetPage(), page);
        // The units per pixel are the scale over the vertical resolution: 5000 / 3000, about
        // 1.667.
        EXPECT_DOUBLE_EQ(proj->FY, 5000.0 / 3000);
    } else {
        // Published values only: the angle, and the hole written in place.
        EXPECT_EQ(proj->Angle, 0.25);
        ASSERT_NE(area->GetHoles(), nullptr);
        EXPECT_EQ(area->GetHoles()->GetOwnerArea(), area);
        // The hole counts again after loading: 10 x 10 less 2 x 2 gives 96.
        EXPECT_DOUBLE_EQ(area->GetArea(), 100 - 4);
    }
    Save(form, loaded.get(), second);
    // Equal bytes show that loading neither lost nor changed anything the writer puts out. Values
    // that are not written, such as OriginY, cannot be caught this way.
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

INSTANTIATE_TEST_SUITE_P(BothForms, GeometryStreams, ::testing::Values(TForm::ModelFile, TForm::ComponentStream));

}  // namespace

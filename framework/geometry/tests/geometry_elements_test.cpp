/*
 * Checks areas, lines, composite lines, rings and points by building small figures and comparing
 * the results with values worked out by hand. The figures come from With, which adds vertices in
 * list order, so that order decides the sign of a ring and the direction of a line. Children go
 * into their parents as raw pointers, while the test holds the outermost element in a unique_ptr
 * or on the stack. The two tests that send a message call quira_messages::Install first and then
 * pass the message straight to HandleMessage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/geometry/geometry_elements.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"

namespace {

using TPoints = std::vector<std::pair<double, double>>;

// Returns e itself, so a new element can be filled and handed to AddHole or AddPart in one
// expression. Nothing is freed here: the caller or the parent has to take e.
template <class T>
T* With(T* e, const TPoints& pts) {
    for (auto [x, y] : pts) e->AddWithBounds(new T2DCoordinate(x, y));
    return e;
}

// Both rings have the same corners and start at (0, 0). The direction alone makes the area -1 for
// the first and 1 for the second.
const TPoints kSquareCcw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const TPoints kSquareCw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};

TEST(Areas, SignFollowsTheDirectionAndHolesSubtract) {
    std::unique_ptr<TAreaElement> ccw(With(new TAreaElement(), kSquareCcw));
    std::unique_ptr<TAreaElement> cw(With(new TAreaElement(), kSquareCw));
    EXPECT_DOUBLE_EQ(ccw->GetArea(), -1);
    EXPECT_DOUBLE_EQ(cw->GetArea(), 1);
    // The hole measures 0.5 by 0.5, so 0.25. It lowers the result whatever the sign of the outer
    // ring: 1 - 0.25 = 0.75 and -1 - 0.25 = -1.25.
    const TPoints hole{{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
    // Each area gets a hole object of its own, because a hole refers back to one owner area.
    cw->AddHole(With(new TAreaElement(), hole));
    ccw->AddHole(With(new TAreaElement(), hole));
    EXPECT_DOUBLE_EQ(cw->GetArea(), 0.75);
    EXPECT_DOUBLE_EQ(ccw->GetArea(), -1.25);
    // SavedArea and WholeArea leave the hole out, so both stay at 1 although GetArea gives 0.75.
    EXPECT_DOUBLE_EQ(cw->SavedArea, 1);
    EXPECT_EQ(cw->GetPropertyText("WholeArea"), "1");
}

TEST(Areas, FailedComputationShowsAndKeepsThePartialSum) {
    // Must exist before the area is computed, since it collects the text that the failure shows.
    ui::ScriptedServices services;
    // The corners up to (1, 1) account for the sum of 1. The next edge multiplies values near
    // 1e308, which leaves the range of a double. The caller gets the sum reached so far and no
    // exception.
    std::unique_ptr<TAreaElement> a(With(new TAreaElement(), {{0, 0}, {0, 1}, {1, 1}, {1e308, 1e308}}));
    const double area = a->GetWholeArea();
    EXPECT_DOUBLE_EQ(area, 1);
    EXPECT_EQ(services.Texts(), std::vector<std::string>{"GetCalculatedArea Error"});
}

TEST(Areas, HolesHitTestsAndOwnership) {
    std::unique_ptr<TAreaElement> area(With(new TAreaElement(), {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    auto* hole = With(new TAreaElement(), {{4, 4}, {4, 6}, {6, 6}, {6, 4}});
    area->AddHole(hole);
    EXPECT_TRUE(hole->IsHole);
    EXPECT_EQ(hole->GetHoleOwnerArea(), area.get());
    EXPECT_EQ(area->GetHoles()->GetOwnerArea(), area.get());
    EXPECT_TRUE(area->HitTest(2, 2, 0.5));
    EXPECT_FALSE(area->HitTest(5, 5, 0.5));  // in the hole
    EXPECT_EQ(area->HoleAt(5, 5), hole);
    // In x the box runs from 9.3 to 10.3, past the MaxX of 10, so the test fails even though the
    // point itself is inside.
    EXPECT_FALSE(area->HitTest(9.8, 5, 0.5));  // the tolerance box leaves the extent
    // The new mark has to be drawn before Mark runs. The hole then carries the current mark, while
    // the list that holds it gets -2 instead.
    NewVisitMark();
    area->Mark();
    EXPECT_EQ(area->GetHoles()->ID, -2);
    EXPECT_EQ(hole->ID, VisitMark());
}

TEST(Lines, PointAtLengthAndLabel) {
    std::unique_ptr<TPolyLineElement> line(With(new TPolyLineElement(), {{0, 0}, {4, 0}, {4, 4}}));
    double x, y, angle;
    // 100 exceeds the line's length of 8, so the last vertex comes back with angle 0, not with the
    // direction of the last segment.
    line->PointAtLength(100, x, y, angle);
    EXPECT_EQ((std::vector<double>{x, y, angle}), (std::vector<double>{4, 4, 0}));
    line->MidPoint(x, y, angle);
    // Half of 8 lies at the end of the first segment, so on the second one.
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 0);
    // The angle is the segment's direction plus a quarter turn: here pi/2 + pi/2 = pi.
    EXPECT_DOUBLE_EQ(angle, VectorAngle(0, 4) + 1.5707963267948966);
    line->PointAtLength(1, x, y, angle);
    EXPECT_DOUBLE_EQ(x, 1);
    // VectorAngle gives 2 pi, not 0, for the direction (4, 0). The sum of 2.5 pi is not reduced to
    // a single turn.
    EXPECT_DOUBLE_EQ(angle, 2 * 3.141592653589793 + 1.5707963267948966);
    // Writing this property triggers the calculation, which puts the line's reference point at the
    // midpoint (4, 0).
    line->SetPropertyBoolean("RecalculateLabelProps", true);
    EXPECT_DOUBLE_EQ(line->GetX(), 4);
    EXPECT_DOUBLE_EQ(line->GetY(), 0);
    EXPECT_EQ(line->GetMinX(), 0);  // the extent stays
    EXPECT_DOUBLE_EQ(line->GetLastLength(), 4);
    EXPECT_DOUBLE_EQ(line->GetLength(), 8);
}

TEST(Lines, HitTestsNearVerticesAndSegments) {
    // The point (10.5, -0.5) lies near the corner, beyond both segments' feet.
    std::unique_ptr<TPolyLineElement> line(With(new TPolyLineElement(), {{0, 0}, {10, 0}, {10, -10}}));
    struct Case {
        double x, y, tol;
        bool hit;
    } cases[] = {{10.5, 0.5, 1, true}, {5, 0.5, 1, true}, {5, 1.5, 1, false}, {10.5, 0.5, 0.5, false}, {11, 1, 2, true}};
    // (10.5, 0.5) is about 0.71 from the vertex (10, 0), so it hits at tolerance 1 and misses at
    // 0.5. (11, 1) is about 1.41 away and hits at 2. (5, 1.5) is 1.5 from the first segment and
    // misses at 1.
    for (const Case& c : cases) EXPECT_EQ(line->HitTest(c.x, c.y, c.tol), c.hit) << c.x << "," << c.y;
    // The left side of this rectangle lies on the segment x = 10, and touching is enough.
    EXPECT_TRUE(line->IntersectsRect(10, -5, 20, -4));
    // This rectangle lies within the line's extent but meets neither segment, so comparing extents
    // alone would give the wrong answer.
    EXPECT_FALSE(line->IntersectsRect(1, -5, 9, -1));
    EXPECT_EQ(line->FindAt(5, 0, 1), line.get());
}

TEST(CompositeLines, VerticesDirectionsAndHex) {
    std::unique_ptr<TMultiPolyLineElement> multi(new TMultiPolyLineElement());
    auto* first = With(new TPolyLineElement(), {{0, 0}, {1, 0}, {2, 0}});
    auto* second = With(new TPolyLineElement(), {{5, 5}, {4, 4}, {3, 3}, {2, 0}});
    multi->AddPart(first, true);
    multi->AddPart(second, false);
    // Each part counts its vertices except the last one in its direction, so a shared joint is not
    // counted twice: 2 from the first and 3 from the second. The second part is read backward, so
    // index 2 is its vertex 3 and index 4 its vertex 1.
    EXPECT_EQ(multi->GetPropertyInteger("CoordsCount"), 5);
    EXPECT_EQ(multi->GetCoordinate(2), second->GetCoordinate(3));
    EXPECT_EQ(multi->GetCoordinate(4), second->GetCoordinate(1));
    EXPECT_EQ(multi->GetCoordinate(5), nullptr);
    EXPECT_EQ(multi->GetMaxX(), 5);

    TMultiPolyLineElement bits;
    // Bits fill each byte from the lowest up. Part 0 sets bit 0 of the first byte (01) and part 9
    // sets bit 1 of the second (02).
    bits.SetForward(0, true);
    bits.SetForward(9, true);
    EXPECT_EQ(bits.GetPropertyText("LinesOriginesHex"), "0102");
    // An index below zero or past the stored bits reads as backward instead of failing.
    EXPECT_FALSE(bits.IsForward(-1));
    EXPECT_FALSE(bits.IsForward(40));
    TMultiPolyLineElement back;
    back.SetPropertyText("LinesOriginesHex", "0102");
    EXPECT_TRUE(back.IsForward(0) && back.IsForward(9));
    EXPECT_FALSE(back.IsForward(1) || back.IsForward(8));
    // A digit without a partner is dropped, and the text is written back in upper case.
    back.SetPropertyText("LinesOriginesHex", "ff0");
    EXPECT_EQ(back.GetPropertyText("LinesOriginesHex"), "FF");
}

TEST(CompositeLines, RemovingAndInsertingPartsMovesTheLaterBits) {
    std::unique_ptr<TMultiPolyLineElement> multi(new TMultiPolyLineElement());
    std::vector<TPolyLineElement*> parts;
    const bool dirs[] = {true, false, true, true};
    for (bool d : dirs) {
        parts.push_back(With(new TPolyLineElement(), {{0, 0}, {1, 1}}));
        multi->AddPart(parts.back(), d);
    }
    multi->SetElementToRemove(parts[1]);
    // A removed part no longer belongs to the composite, so the test has to free it.
    std::unique_ptr<TPolyLineElement> removed(parts[1]);
    ASSERT_EQ(multi->GetCount(), 3);
    // The directions were 1, 0, 1, 1. Without part 1 they must close up to 1, 1, 1; a bit left in
    // place would make the new part 1 backward.
    EXPECT_TRUE(multi->IsForward(0) && multi->IsForward(1) && multi->IsForward(2));
    auto* inserted = With(new TPolyLineElement(), {{0, 0}, {1, 1}});
    // Inserting shifts the bits from index 1 upward by one place, giving 1, 0, 1, 1.
    multi->InsertPart(1, inserted, false);
    EXPECT_EQ(multi->GetElement(1), inserted);
    EXPECT_TRUE(multi->IsForward(0));
    EXPECT_FALSE(multi->IsForward(1));
    EXPECT_TRUE(multi->IsForward(2) && multi->IsForward(3));
}

TEST(CompositeLines, GeometryMessageInsertsBesideTheSender) {
    quira_messages::Install();
    std::unique_ptr<TMultiPolyLineElement> multi(new TMultiPolyLineElement());
    auto* a = With(new TPolyLineElement(), {{0, 0}, {1, 0}});
    multi->AddPart(a, false);
    auto* added = With(new TPolyLineElement(), {{1, 0}, {2, 0}});
    TQuiraMessage* msg = new TQuiraMessage(kGeometryMessage, a, multi.get(), added);
    bool handled = false;
    multi->HandleMessage(msg, handled);
    // Deleting the message leaves the added line alive, as the checks below still use it.
    delete msg;
    EXPECT_TRUE(handled);
    ASSERT_EQ(multi->GetCount(), 2);
    EXPECT_EQ(multi->GetElement(1), added);  // after a backward sender
    EXPECT_FALSE(multi->IsForward(1));       // false xor (Angle != 0 is false)
}

TEST(PolyLineAreas, RingOfPartsBecomesAnArea) {
    // The first part runs forward from (0, 0) to (4, 4) and the second is read backward from (4,
    // 4) to (0, 0), so together they close the ring.
    std::unique_ptr<TPolyLineAreaElement> pla(new TPolyLineAreaElement());
    pla->AddPart(With(new TPolyLineElement(), {{0, 0}, {0, 4}, {4, 4}}), true);
    pla->AddPart(With(new TPolyLineElement(), {{0, 0}, {4, 0}, {4, 4}}), false);
    pla->FixedArea = 7;
    std::unique_ptr<TAreaElement> area(pla->ToAreaWithHoles());
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < area->GetCount(); ++i) ring.emplace_back(area->GetXAt(i), area->GetYAt(i));
    // The area repeats the first point at the end and so has five vertices, while GetCoordsCount
    // gives four for the same ring.
    EXPECT_EQ(ring, (TPoints{{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}}));
    EXPECT_EQ(area->FixedArea, 7);
    EXPECT_EQ(area->GetMaxX(), 4);
    EXPECT_TRUE(pla->PointInRing(1, 1));
    EXPECT_FALSE(pla->PointInRing(5, 1));
    EXPECT_EQ(pla->GetCoordsCount(), 4);
}

TEST(MultiAreas, SumsAndFixedAreas) {
    std::unique_ptr<TMultiAreaElement> multi(new TMultiAreaElement());
    auto* a = With(new TAreaElement(), kSquareCw);
    auto* b = With(new TAreaElement(), {{2, 0}, {2, 1}, {3, 1}, {3, 0}});
    a->FixedArea = 1.5, a->FixedAreaIndex = 3;
    b->FixedArea = 2, b->FixedAreaIndex = 3;
    multi->AddWithBounds(a);
    multi->AddWithBounds(b);
    EXPECT_DOUBLE_EQ(multi->GetArea(), 2);
    EXPECT_DOUBLE_EQ(multi->GetFixedArea(), 3.5);
    // The index is common to both areas here. Once b has 4 instead of 3, GetSameFAI turns false.
    EXPECT_EQ(multi->GetFixedAreaIndex(), 3);
    EXPECT_TRUE(multi->GetSameFAI());
    b->FixedAreaIndex = 4;
    EXPECT_FALSE(multi->GetSameFAI());
    EXPECT_EQ(multi->FindAt(2.5, 0.5, 0.1), b);
    // x = 1.5 lies in the gap between the two squares: inside the common extent, but in neither
    // area.
    EXPECT_FALSE(multi->HitTest(1.5, 0.5, 0.1));
}

TEST(GeometryElements, IsDoneAndPoints) {
    TPointElement p;
    EXPECT_FALSE(p.GetPropertyBoolean("IsDone"));
    p.SetPropertyBoolean("IsDone", true);
    EXPECT_EQ(p.ID, 0);
    // A point has no size, so setting its minimum moves its maximum as well.
    p.SetPropertyText("MinX", "3");
    p.SetPropertyText("MinY", "4");
    EXPECT_EQ(p.GetMaxX(), 3);
    EXPECT_EQ(p.GetMaxY(), 4);
    // The distance is 0.5. The sign of the tolerance does not matter, and a distance equal to the
    // tolerance is a miss.
    EXPECT_TRUE(p.HitTest(3.5, 4, 0.6));
    EXPECT_TRUE(p.HitTest(3.5, 4, -0.6));
    EXPECT_FALSE(p.HitTest(3.5, 4, 0.5));
    TTextElement t;
    t.GetRectangle()->SetValue({0, 0, 2, 1});
    // A text is hit by its rectangle, whose corner counts even at tolerance 0.
    EXPECT_TRUE(t.HitTest(2, 1, 0));
}

TEST(GeometryStrings, CollectTheMessagesData) {
    quira_messages::Install();
    TAreaString strings;
    auto* area = new TAreaElement();
    // The sender may be null here: the collection takes the element from the message's data and
    // has no need of a position beside a sender.
    TQuiraMessage* msg = new TQuiraMessage(kGeometryMessage, nullptr, &strings, area);
    bool handled = false;
    strings.HandleMessage(msg, handled);
    delete msg;
    EXPECT_EQ(strings.GetCount(), 1);
    EXPECT_EQ(strings.GetElement(0), area);
}

}  // namespace

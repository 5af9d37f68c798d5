/*
 * Implements map geometry on an element tree: hit tests, lengths, areas, label placement and
 * holes. TPolyElement works through the virtual GetCoordsCount and GetCoordinate, so lines and
 * areas made of polylines can reuse its code by overriding these two, and TPolyLineParts answers
 * for both. The direction in which a part is walked is one bit in TLinesOrigines, kept by child
 * index, so inserting or removing a child must shift the bits as well. An area holds its holes
 * entity by reference number, outside its child list.
 */
#include "framework/geometry/geometry_elements.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "framework/registry/class_registry.h"
#include "framework/world/messages.h"
#include "platform/ui/service/ui_service.h"

// TGeometry --------------------------------------------------------------------------------------

TElement* TGeometry::FindAt(double x, double y, double tol) { return HitTest(x, y, tol) ? this : nullptr; }

// The comparison is strict, so a tolerance of 0 gives no hit even exactly on the reference point;
// the sign of tol does not matter.
bool TGeometry::HitTest(double x, double y, double tol) {
    return std::fabs(tol) > Distance(GetX(), GetY(), x, y);
}

// The base class goes first and takes the pointer by reference, so it can clear msg; that is why
// msg is tested again before its code is read.
void TGeometry::HandleMessage(TQuiraMessage*& msg, bool& handled) {
    TRectEntity::HandleMessage(msg, handled);
    if (!handled && msg && msg->Message == kGeometryMessage) HandleGeometryMessage(msg, handled);
}

void TGeometry::Publish(TPublisher<TGeometry>& p) {
    p.Unit("Geometry");
    p.Prop("IsDone", &TGeometry::GetIsDone, &TGeometry::SetIsDone).Stored(false);
    p.Prop("Angle", &TGeometry::Angle);
    p.Prop("GIndex", &TGeometry::GIndex);
}

void TPointElement::SetMinX(double v) {
    TGeometry::SetMinX(v);
    SetMaxX(v);
}

void TPointElement::SetMinY(double v) {
    TGeometry::SetMinY(v);
    SetMaxY(v);
}

bool TTextElement::HitTest(double x, double y, double) { return ContainsPoint(x, y); }

void TTextElement::Publish(TPublisher<TTextElement>& p) { p.Prop("Text", &TTextElement::Text); }

// TPolyElement -----------------------------------------------------------------------------------

int TPolyElement::GetCoordsCount() { return GetCount(); }

T2DCoordinate* TPolyElement::GetCoordinate(int i) {
    if (i < 0 || i >= GetCount()) return nullptr;
    return As<T2DCoordinate>(GetElement(i));
}

// Sums the open chain; the edge from the last vertex back to the first is not included. Vertices
// (0,0), (3,4), (3,10) give 5 + 6 = 11. A null vertex also becomes prev, so both edges touching it
// are left out instead of being bridged.
double TPolyElement::GetLength() {
    const int n = GetCoordsCount();
    double sum = 0;
    T2DCoordinate* prev = n > 0 ? GetCoordinate(0) : nullptr;
    for (int i = 1; i < n; ++i) {
        T2DCoordinate* c = GetCoordinate(i);
        if (prev && c) sum += Distance(prev->GetX(), prev->GetY(), c->GetX(), c->GetY());
        prev = c;
    }
    return sum;
}

// Adds the signed trapezoid under each edge, then the closing edge to the first vertex. The
// clockwise square (0,0), (0,2), (2,2), (2,0) gives 0 + 4 + 0 + 0 = 4, and the opposite order
// gives -4. A ring that repeats its first vertex at the end is fine, since that closing edge adds
// 0. A null first vertex gives 0; a later null drops the edges touching it.
double TPolyElement::RingArea() {
    const int n = GetCoordsCount();
    T2DCoordinate* first = n > 0 ? GetCoordinate(0) : nullptr;
    if (!first) return 0;
    double sum = 0;
    auto add = [&sum](T2DCoordinate* a, T2DCoordinate* b) {
        if (!a || !b) return true;
        const double term = (b->GetX() - a->GetX()) * (b->GetY() + a->GetY()) / 2;
        // The sum is checked before it is stored, so after an overflow or a NaN the value returned
        // is still the last finite one.
        if (!std::isfinite(term) || !std::isfinite(sum + term)) return false;
        sum += term;
        return true;
    };
    T2DCoordinate* prev = first;
    for (int i = 1; i < n; ++i) {
        T2DCoordinate* c = GetCoordinate(i);
        if (!add(prev, c)) {
            ui::ShowMessage("GetCalculatedArea Error");
            return sum;
        }
        prev = c;
    }
    if (!add(prev, first)) ui::ShowMessage("GetCalculatedArea Error");
    return sum;
}

double TPolyElement::GetArea() { return RingArea(); }

// Passes on the part's own elements, not clones. Adding a poly to itself is refused, since it
// would append to the list being read.
void TPolyElement::AddPart(TPolyElement* part, bool forward) {
    if (!part || part == this) return;
    const int n = part->GetCount();
    for (int k = 0; k < n; ++k) SetNextElement(part->GetElement(forward ? k : n - 1 - k));
}

// A missing vertex reads as 0, which cannot be told from a real 0; callers that care must test
// GetCoordinate first.
double TPolyElement::GetXAt(int i) {
    T2DCoordinate* c = i < GetCoordsCount() ? GetCoordinate(i) : nullptr;
    return c ? c->GetX() : 0;
}

double TPolyElement::GetYAt(int i) {
    T2DCoordinate* c = i < GetCoordsCount() ? GetCoordinate(i) : nullptr;
    return c ? c->GetY() : 0;
}

// Counts from the end when forward is false: with 4 vertices, index 1 is then vertex 2.
T2DCoordinate* TPolyElement::GetCoordinateDir(int i, bool forward) {
    const int n = GetCoordsCount();
    if (i >= n) return nullptr;
    return GetCoordinate(forward ? i : n - 1 - i);
}

void TPolyElement::GetPointDir(int i, bool forward, double& x, double& y) {
    T2DCoordinate* c = GetCoordinateDir(i, forward);
    x = c ? c->GetX() : 0;
    y = c ? c->GetY() : 0;
}

double TPolyElement::GetLastLength() {
    const int n = GetCoordsCount();
    if (n < 2) return 0;
    return Distance(GetXAt(n - 2), GetYAt(n - 2), GetXAt(n - 1), GetYAt(n - 1));
}

// Walks the segments until the one containing dist. For (0,0), (10,0), (10,10) and dist 15, the
// first segment brings walked to 10, and the second, with 10 + 10 > 15, is used with the remaining
// 5. The angle is that segment's direction plus pi/2. A dist beyond the total length gives the
// last vertex with angle 0, and a single vertex is likewise returned with angle 0.
void TPolyElement::PointAtLength(double dist, double& x, double& y, double& angle) {
    x = y = angle = 0;
    const int n = GetCoordsCount();
    if (dist > GetLength()) {
        if (n > 0) {
            x = GetXAt(n - 1);
            y = GetYAt(n - 1);
        }
        return;
    }
    if (n == 0) return;
    if (n == 1) {
        x = GetXAt(0);
        y = GetYAt(0);
        return;
    }
    double walked = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const double x1 = GetXAt(i), y1 = GetYAt(i), x2 = GetXAt(i + 1), y2 = GetYAt(i + 1);
        const double len = Distance(x1, y1, x2, y2);
        if (walked + len > dist) {
            PointTowards(x1, y1, x2, y2, dist - walked, 0, x, y);
            angle = VectorAngle(x2 - x1, y2 - y1) + 1.5707963267948966;
            return;
        }
        walked += len;
    }
}

void TPolyElement::MidPoint(double& x, double& y, double& angle) { PointAtLength(GetLength() / 2, x, y, angle); }

void TPolyElement::RecalculateLabel() {
    double x, y, angle;
    MidPoint(x, y, angle);
    SetAbsRefX(x);
    SetAbsRefY(y);
    Angle = angle;
}

void TPolyElement::Publish(TPublisher<TPolyElement>& p) {
    p.Prop("CoordsCount", &TPolyElement::GetCoordsCount).Stored(false);
    p.Prop("Length", &TPolyElement::GetLength).Stored(false);
    p.Prop("LastLength", &TPolyElement::GetLastLength).Stored(false);
    p.Prop("Area", &TPolyElement::GetArea).Stored(false);
    // A write-only property that works as a command: the setter ignores its argument, so writing
    // false recalculates the label too.
    p.Write("RecalculateLabelProps", &TPolyElement::SetRecalculateLabelProps).Stored(false);
}

// TPolyLineElement -------------------------------------------------------------------------------

bool TPolyLineElement::HitTest(double x, double y, double tol) {
    const int n = GetCoordsCount();
    // GetCoordinate is tested first because GetXAt and GetYAt return 0 for a missing vertex, which
    // would otherwise give a hit near the origin.
    for (int i = 0; i < n; ++i)
        if (GetCoordinate(i) && PointsNear(x, y, GetXAt(i), GetYAt(i), tol)) return true;
    for (int i = 0; i + 1 < n; ++i) {
        bool on = false;
        double fx, fy, d;
        DistanceToSegment(x, y, GetXAt(i), GetYAt(i), GetXAt(i + 1), GetYAt(i + 1), on, fx, fy, d);
        if (on && d < tol) return true;
    }
    return false;
}

// Compares the bounding box of each segment with the rectangle, not the segment itself, so a
// diagonal passing close to a corner can count as well. Touching edges count, because the
// rejecting comparisons are strict. Fewer than two vertices give false.
bool TPolyLineElement::IntersectsRect(double minX, double minY, double maxX, double maxY) {
    const int n = GetCoordsCount();
    if (n < 2) return false;
    for (int i = 0; i + 1 < n; ++i) {
        const double x1 = GetXAt(i), y1 = GetYAt(i), x2 = GetXAt(i + 1), y2 = GetYAt(i + 1);
        if (!(std::fmax(x1, x2) < minX || std::fmin(x1, x2) > maxX || std::fmax(y1, y2) < minY ||
              std::fmin(y1, y2) > maxY))
            return true;
    }
    return false;
}

// TLinesOrigines ---------------------------------------------------------------------------------

bool TLinesOrigines::IsForward(int i) const {
    // Part i is bit i % 8 of byte i / 8, lowest bit first: part 10 is bit 2 of byte 1.
    if (i < 0 || static_cast<std::size_t>(i / 8) >= bits_.size()) return false;
    return (static_cast<unsigned char>(bits_[static_cast<std::size_t>(i / 8)]) >> (i % 8)) & 1;
}

void TLinesOrigines::SetForward(int i, bool flag) {
    if (i < 0) return;
    const auto byte = static_cast<std::size_t>(i / 8);
    // The string grows with zero bytes, so parts skipped over keep reading as backwards, just as
    // they did beyond its end.
    if (bits_.size() <= byte) bits_.resize(byte + 1, '\0');
    auto b = static_cast<unsigned char>(bits_[byte]);
    const auto bit = static_cast<unsigned char>(1u << (i % 8));
    b = flag ? (b | bit) : (b & ~bit);
    bits_[byte] = static_cast<char>(b);
}

// Shifts the later bits down by one. With count 4 and i 1, bits 1 and 2 take the values of bits 2
// and 3, and bit 3 keeps its old value until it is next set. The count is the one before the
// removal. The index must not be negative: from -1 the loop would go on to shift the bits from 0
// up, so both SetElementToRemove overrides check it first.
void TLinesOrigines::RemoveDirection(int i, int count) {
    if (bits_.empty() || i + 1 > count - 1) return;
    for (int j = i; j < count - 1; ++j) SetForward(j, IsForward(j + 1));
}

void TLinesOrigines::InsertDirection(int i, bool flag, int count) {
    if (i > count || i < 0) return;
    // Runs from the top down so that each bit is read before it is overwritten. With count 3 and i
    // 1, bit 3 takes bit 2, bit 2 takes bit 1, and bit 1 is then free for the new flag. An empty
    // string needs no shift, since its parts all read as backwards.
    if (!bits_.empty() && i < count - 1)
        for (int j = count - 1; j >= i; --j) SetForward(j + 1, IsForward(j));
    SetForward(i, flag);
}

// Writes two digits per byte, high digit first: parts 0 and 2 forwards give the byte 5 and the
// text "05".
std::string TLinesOrigines::Hex() const {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (char c : bits_) {
        const auto b = static_cast<unsigned char>(c);
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

namespace {

// Other characters count as 0, so a bad digit reads as four backward parts instead of raising an
// error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

// Replaces the whole set, as the inverse of Hex: "1F" is 1 * 16 + 15 = 31, which makes parts 0 to
// 4 forwards.
void TLinesOrigines::SetHex(const std::string& hex) {
    bits_.clear();
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bits_ += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
}

// TPolyLineParts ---------------------------------------------------------------------------------

int TPolyLineParts::CoordsCount() {
    // Each part counts without its last vertex, because in a ring the next part starts there.
    // Parts with 4 and 3 vertices give 3 + 2 = 5.
    int sum = 0;
    for (int k = 0; k < owner_.GetCount(); ++k)
        if (auto* part = As<TPolyLineElement>(owner_.GetElement(k))) sum += part->GetCoordsCount() - 1;
    return sum;
}

// Walks the parts until the one holding index i. With parts of 4 and 3 vertices, index 3 is
// position 0 of the second part, which is its vertex 2 when that part is backwards. Children that
// are not polylines are skipped but still use up a k, so direction bits match child indexes.
T2DCoordinate* TPolyLineParts::Coordinate(int i) {
    if (i < 0) return nullptr;
    int before = 0;
    for (int k = 0; k < owner_.GetCount(); ++k) {
        auto* part = As<TPolyLineElement>(owner_.GetElement(k));
        if (!part) continue;
        const int n = part->GetCoordsCount() - 1;
        if (i < before + n) return part->GetCoordinateDir(i - before, Origines.IsForward(k));
        before += n;
    }
    return nullptr;
}

void TPolyLineParts::AddPart(TPolyElement* part, bool forward) {
    if (!part || part == &owner_) return;
    owner_.AddWithBounds(part);
    // The bit belongs to the new last child, so its index can be taken only after the part has
    // been added.
    Origines.SetForward(owner_.GetCount() - 1, forward);
}

// The element goes in first, because InsertDirection takes its count from the owner and that count
// has to include the new part.
void TPolyLineParts::InsertPart(int i, TPolyElement* part, bool forward) {
    owner_.InsertElement(i, part);
    InsertDirection(i, forward);
}

// The new line goes before a forward sender and after a backward one. It takes the sender's
// direction, reversed when the sender's Angle is not 0: a backward sender at index 2 with Angle 0
// puts a backward line at index 3. If the sender is not a child here, or either element is not a
// polyline, handled is left as it was.
void TPolyLineParts::HandleGeometryMessage(TQuiraMessage* msg, bool& handled) {
    auto* sender = As<TPolyLineElement>(msg->GetSender());
    auto* line = As<TPolyLineElement>(msg->GetData());
    if (!sender || !line) return;
    const int a = owner_.IndexOf(sender);
    if (a < 0) return;
    const bool f = Origines.IsForward(a);
    InsertPart(f ? a : a + 1, line, f != (sender->Angle != 0));
    handled = true;
}

// TMultiPolyLineElement --------------------------------------------------------------------------

bool TMultiPolyLineElement::HitTest(double x, double y, double tol) {
    for (int k = 0; k < GetCount(); ++k)
        if (auto* g = As<TGeometry>(GetElement(k)); g && g->HitTest(x, y, tol)) return true;
    return false;
}

// Returns what the part's own FindAt finds, not this composite, so a nested composite yields its
// inner part.
TElement* TMultiPolyLineElement::FindAt(double x, double y, double tol) {
    for (int k = 0; k < GetCount(); ++k)
        if (auto* part = As<TPolyElement>(GetElement(k)))
            if (TElement* found = part->FindAt(x, y, tol)) return found;
    return nullptr;
}

// Adds up the parts' own lengths, because a walk over GetCoordinate would stop before the last
// vertex of the last part and miss its final segment.
double TMultiPolyLineElement::GetLength() {
    double sum = 0;
    for (int k = 0; k < GetCount(); ++k)
        if (auto* part = As<TPolyElement>(GetElement(k))) sum += part->GetLength();
    return sum;
}

// The direction must be removed while the element is still a child, since both its index and the
// count are read from the child list.
void TMultiPolyLineElement::SetElementToRemove(TElement* element) {
    const int i = IndexOf(element);
    if (i >= 0) RemoveDirection(i);
    TPolyLineElement::SetElementToRemove(element);
}

void TMultiPolyLineElement::Publish(TPublisher<TMultiPolyLineElement>& p) {
    // Published as hexadecimal text because the bit string holds raw bytes, which may be zero.
    p.Prop("LinesOriginesHex", [](TMultiPolyLineElement& o) { return o.Parts.Origines.Hex(); },
           [](TMultiPolyLineElement& o, const std::string& v) { o.Parts.Origines.SetHex(v); });
}

// TAreaElement -----------------------------------------------------------------------------------

TAreaElement::~TAreaElement() { delete GetHoles(); }

// Looks the entity up from its number on each call. The destructor deletes whatever this returns,
// so holes_ alone decides what the area owns.
THolesEntity* TAreaElement::GetHoles() const { return As<THolesEntity>(ObjectOfReferenceNumber(holes_)); }

// Null frees the present holes, while an object of another type is ignored and changes nothing.
// Setting the same entity again must return before the delete, or the area would free the entity
// it is keeping.
void TAreaElement::SetHoles(TRectEntity* holes) {
    auto* h = As<THolesEntity>(holes);
    if (holes && !h) return;
    THolesEntity* old = GetHoles();
    if (old == h) return;
    delete old;
    holes_ = ReferenceNumberOf(h);
    if (h) h->SetOwnerArea(this);
}

// Goes from the hole up to the holes entity that owns it and on to that entity's area; an area
// without such an owner gives null, whatever IsHole says.
TPolyElement* TAreaElement::GetHoleOwnerArea() {
    for (int i = 0; i < GetOwnersCount(); ++i)
        if (auto* holes = As<THolesEntity>(GetOwner(i))) return holes->GetOwnerArea();
    return nullptr;
}

double TAreaElement::GetWholeArea() {
    const double a = IsEmpty() || !As<T2DCoordinate>(GetElement(0)) ? 0 : RingArea();
    SavedArea = a;
    return a;
}

void TAreaElement::AddHole(TAreaElement* hole) {
    if (!hole) return;
    THolesEntity* holes = GetHoles();
    if (!holes) {
        // The first hole creates the entity, and SetHoles makes it owned and tells it its area
        // before the hole is added.
        holes = new THolesEntity();
        SetHoles(holes);
    }
    holes->AddWithBounds(hole);
    hole->IsHole = true;
}

// The extent is tested before the ring because PointInRing is costly for areas made of polylines,
// which build a temporary copy for it. Where holes overlap, the first in the list is returned.
TAreaElement* TAreaElement::HoleAt(double x, double y) {
    THolesEntity* holes = GetHoles();
    if (!holes) return nullptr;
    for (int i = 0; i < holes->GetCount(); ++i)
        if (auto* hole = As<TAreaElement>(holes->GetElement(i)))
            if (hole->ContainsPoint(x, y) && hole->PointInRing(x, y)) return hole;
    return nullptr;
}

bool TAreaElement::ContainsAreaPoint(double x, double y) { return PointInRing(x, y) && !HoleAt(x, y); }

bool TAreaElement::PointInRing(double x, double y) {
    T2DCoordinate p(x, y);
    return PointInArea(this, &p);
}

// The absolute value lets a hole be drawn in either direction: a ring of 100 with a hole of -20
// gives 80. Holes count with their whole area, so holes inside a hole are not added back. Reading
// the area also refreshes SavedArea here and in each hole.
double TAreaElement::GetArea() {
    double a = GetWholeArea();
    if (THolesEntity* holes = GetHoles())
        for (int i = 0; i < holes->GetCount(); ++i)
            if (auto* hole = As<TAreaElement>(holes->GetElement(i))) a -= std::fabs(hole->GetWholeArea());
    return a;
}

// The tolerance affects the extent test alone; the ring and hole tests use the exact point.
bool TAreaElement::HitTest(double x, double y, double tol) {
    return ContainsRect(x - tol, y - tol, x + tol, y + tol) && ContainsAreaPoint(x, y);
}

void TAreaElement::Mark() {
    TPolyElement::Mark();
    if (THolesEntity* holes = GetHoles()) {
        // The holes entity is not in the child list, so it gets its own call; ID is written after
        // Mark so that -2 is the value that remains.
        holes->Mark();
        holes->ID = -2;
    }
}

void TAreaElement::Publish(TPublisher<TAreaElement>& p) {
    p.Prop("Holes", [](TAreaElement& o) -> TRectEntity* { return o.GetHoles(); }, &TAreaElement::SetHoles);
    p.Prop("IsHole", &TAreaElement::IsHole);
    p.Prop("HoleOwnerArea", &TAreaElement::GetHoleOwnerArea).Stored(false);
    p.Prop("WholeArea", &TAreaElement::GetWholeArea).Stored(false);
    p.Prop("SavedArea", [](TAreaElement& o) { return o.SavedArea; }).Stored(false);
    p.Prop("SameFAI", &TAreaElement::GetSameFAI).Stored(false);
    // Reading goes through the virtual getter, so a multi-area reports the sum of its parts, while
    // writing sets the object's own field.
    p.Prop("FixedArea", &TAreaElement::GetFixedArea, [](TAreaElement& o, double v) { o.FixedArea = v; });
    p.Prop("FixedAreaIndex", &TAreaElement::GetFixedAreaIndex,
           [](TAreaElement& o, std::uint8_t v) { o.FixedAreaIndex = v; });
}

// TMultiAreaElement ------------------------------------------------------------------------------

double TMultiAreaElement::GetFixedArea() {
    double sum = 0;
    for (int k = 0; k < GetCount(); ++k)
        if (auto* a = As<TAreaElement>(GetElement(k))) sum += a->GetFixedArea();
    return sum;
}

// The first child speaks for the whole; the result is 0 when there is none or it is not an area.
std::uint8_t TMultiAreaElement::GetFixedAreaIndex() {
    auto* first = IsEmpty() ? nullptr : As<TAreaElement>(GetElement(0));
    return first ? first->GetFixedAreaIndex() : 0;
}

// Compares each area with the first child's index: 3, 3, 5 gives false. An empty multi-area gives
// true.
bool TMultiAreaElement::GetSameFAI() {
    const std::uint8_t index = GetFixedAreaIndex();
    for (int k = 0; k < GetCount(); ++k)
        if (auto* a = As<TAreaElement>(GetElement(k)); a && a->GetFixedAreaIndex() != index) return false;
    return true;
}

// Uses the parts' virtual GetArea, so the holes of each part are already subtracted.
double TMultiAreaElement::GetArea() {
    double sum = 0;
    for (int k = 0; k < GetCount(); ++k)
        if (auto* part = As<TPolyElement>(GetElement(k))) sum += part->GetArea();
    return sum;
}

bool TMultiAreaElement::HitTest(double x, double y, double tol) {
    if (!ContainsRect(x - tol, y - tol, x + tol, y + tol)) return false;
    for (int k = 0; k < GetCount(); ++k)
        if (auto* g = As<TRectEntity>(GetElement(k)); g && g->HitTest(x, y, tol)) return true;
    return false;
}

TElement* TMultiAreaElement::FindAt(double x, double y, double tol) {
    for (int k = 0; k < GetCount(); ++k)
        if (auto* g = As<TGeometry>(GetElement(k)))
            if (TElement* found = g->FindAt(x, y, tol)) return found;
    return nullptr;
}

// TPolyLineAreaElement ---------------------------------------------------------------------------

TAreaElement* TPolyLineAreaElement::ToAreaElement() {
    auto* area = new TAreaElement();
    bool first = true;
    for (int k = 0; k < GetCount(); ++k) {
        auto* part = As<TPolyLineElement>(GetElement(k));
        if (!part) continue;
        // Every polyline after the first starts at its second vertex, since the joining one has
        // been copied already. Parts with 4 and 3 vertices give 4 + 2 = 6, so a closed ring ends
        // with a repeat of its first vertex, unlike Coordinate, which leaves it out.
        const int c = first ? 0 : 1;
        first = false;
        const int n = part->GetCoordsCount();
        const bool forward = IsForward(k);
        for (int j = c; j < n; ++j)
            if (T2DCoordinate* v = part->GetCoordinate(forward ? j : n - 1 - j)) area->SetNextElement(v->Clone());
    }
    // The rectangle is cloned so that the new area does not share it with this one.
    area->SetRectangle(GetRectangle()->Clone());
    area->GetRefCoordinate()->SetX(GetRelRefX());
    area->GetRefCoordinate()->SetY(GetRelRefY());
    return area;
}

TAreaElement* TPolyLineAreaElement::ToAreaWithHoles() {
    // Holes are flattened with ToAreaElement, so their own holes and fixed areas are not carried
    // over, and holes that are not polyline areas are left out.
    TAreaElement* area = ToAreaElement();
    area->FixedArea = FixedArea;
    area->FixedAreaIndex = FixedAreaIndex;
    if (THolesEntity* holes = GetHoles())
        for (int i = 0; i < holes->GetCount(); ++i)
            if (auto* hole = As<TPolyLineAreaElement>(holes->GetElement(i))) area->AddHole(hole->ToAreaElement());
    return area;
}

// PointInArea is given a temporary area whose children are plain vertices, because the children
// here are polylines. Each call copies all the vertices, so cheap tests should come before it.
bool TPolyLineAreaElement::PointInRing(double x, double y) {
    std::unique_ptr<TAreaElement> area(ToAreaWithHoles());
    T2DCoordinate p(x, y);
    return PointInArea(area.get(), &p);
}

void TPolyLineAreaElement::SetElementToRemove(TElement* element) {
    const int i = IndexOf(element);
    if (i >= 0) RemoveDirection(i);
    TAreaElement::SetElementToRemove(element);
}

void TPolyLineAreaElement::Publish(TPublisher<TPolyLineAreaElement>& p) {
    p.Prop("LinesOriginesHex", [](TPolyLineAreaElement& o) { return o.Parts.Origines.Hex(); },
           [](TPolyLineAreaElement& o, const std::string& v) { o.Parts.Origines.SetHex(v); });
}

// THolesEntity, strings --------------------------------------------------------------------------

TAreaElement* THolesEntity::GetOwnerArea() const { return As<TAreaElement>(ObjectOfReferenceNumber(ownerArea_)); }

void THolesEntity::Publish(TPublisher<THolesEntity>& p) { p.Prop("OwnerArea", &THolesEntity::GetOwnerArea).Stored(false); }

// A message without data leaves handled unchanged.
void TGeometryString::HandleGeometryMessage(TQuiraMessage* msg, bool& handled) {
    if (TElement* data = msg->GetData()) {
        SetNextElement(data);
        handled = true;
    }
}

void RegisterGeometryClasses() {
    static bool done = false;
    if (done) return;
    // Set before the registration starts, so any further call returns at once.
    done = true;
    RegisterGraphicClasses();
    RegisterElementClass<TGeometry>();
    RegisterElementClass<TPointElement>();
    RegisterElementClass<TTextElement>();
    RegisterElementClass<TPolyElement>();
    RegisterElementClass<TPolyLineElement>();
    RegisterElementClass<TMultiPolyLineElement>();
    RegisterElementClass<TAreaElement>();
    RegisterElementClass<TMultiAreaElement>();
    RegisterElementClass<TPolyLineAreaElement>();
    RegisterElementClass<THolesEntity>();
    RegisterElementClass<TPointString>();
    RegisterElementClass<TTextString>();
    RegisterElementClass<TPolyLineString>();
    RegisterElementClass<TAreaString>();
}

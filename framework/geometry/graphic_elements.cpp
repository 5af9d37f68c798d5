/*
 * Supplies the graphic elements of a drawing: points, rectangles, entities with extents and a
 * reference point, text, pages, and the projections that map model coordinates to device ones. An
 * entity keeps its extents in a rectangle it owns and its reference point as a fraction of that
 * rectangle, so moving, resizing and aligning all work through those two. A page projection
 * derives its factors and origin from centre, scale and page, and the conversions both ways use
 * them. Streaming calls the base class first and then reads fields in the order they were written,
 * so each ReadData and WriteData pair must change together.
 */
#include "framework/geometry/graphic_elements.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "framework/core/component_stream.h"
#include "framework/registry/class_registry.h"
#include "platform/rtl/strings.h"

namespace {

// Raw blocks of the component stream: little-endian, whatever the machine.
class TRawOut {
public:
    // Shifts the lowest byte out first, so 0x01020304 is stored as 04 03 02 01 on any host.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F64(double d) {
        const auto v = std::bit_cast<std::uint64_t>(d);
        for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    // The comma operator fixes the order left, top, right, bottom, which TRawIn::Rect depends on.
    void Rect(const TDeviceRect& r) {
        I32(r.Left), I32(r.Top), I32(r.Right), I32(r.Bottom);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads back what TRawOut wrote, through a cursor that moves forward only. The calls must come in
// the same order and with the same widths as the writes.
class TRawIn {
public:
    explicit TRawIn(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    double F64() { return std::bit_cast<double>(Take(8)); }
    TDeviceRect Rect() {
        TDeviceRect r;
        r.Left = I32(), r.Top = I32(), r.Right = I32(), r.Bottom = I32();
        return r;
    }

private:
    // Stops at the end of the data, so bytes that are absent count as zero and a short block
    // yields zeros instead of an error. The cast to unsigned char matters: a negative char would
    // otherwise sign-extend and set all the higher bits of v.
    std::uint64_t Take(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n && pos_ < bytes_.size(); ++i, ++pos_)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_])) << (8 * i);
        return v;
    }
    std::string bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

// TCoordinate ------------------------------------------------------------------------------------

TCoordinate* TCoordinate::Clone() const {
    // Creating through ClassType() lets the copy be made by the class descriptor and not by a
    // fixed constructor. The caller receives a new object and has to own it.
    auto* c = static_cast<TCoordinate*>(ClassType()->Create());
    c->SetX(GetX());
    c->SetY(GetY());
    c->SetZ(GetZ());
    c->CS = CS;
    return c;
}

// Gives a rectangle of zero size, with min equal to max. IsValid accepts it because it compares
// with <=, so a single point can still be merged into other extents. The caller owns the result.
TRectangle* TCoordinate::GetBounds() const {
    auto* r = new TRectangle();
    r->SetValue({GetX(), GetY(), GetX(), GetY()});
    return r;
}

void TCoordinate::ReadData(TValueReader& reader, TEntity* table) {
    TElement::ReadData(reader, table);
    // Only the low 8 bits survive the cast: a stored 300 would come back as 44.
    CS = static_cast<std::uint8_t>(reader.ReadInteger());
}

void TCoordinate::WriteData(TValueWriter& writer) {
    TElement::WriteData(writer);
    writer.WriteInteger(CS);
}

TElement* TCoordinate::CreateEnvelope() {
    TElement* env = TElement::CreateEnvelope();
    // The base decides which class the envelope has, so the position is copied only when it really
    // is a coordinate.
    if (auto* c = As<TCoordinate>(env)) {
        c->SetX(GetX());
        c->SetY(GetY());
        c->SetZ(GetZ());
    }
    return env;
}

void TCoordinate::Publish(TPublisher<TCoordinate>& p) {
    p.Unit("Graphic");
    p.Prop("CS", &TCoordinate::CS);
    p.Prop("X", &TCoordinate::GetX, &TCoordinate::SetX);
    p.Prop("Y", &TCoordinate::GetY, &TCoordinate::SetY);
}

void T2DCoordinate::ReadData(TValueReader& reader, TEntity* table) {
    TCoordinate::ReadData(reader, table);
    // 16 bytes are two 8-byte doubles, x before y.
    TRawIn in(reader.ReadRaw(16));
    x_ = in.F64();
    y_ = in.F64();
}

void T2DCoordinate::WriteData(TValueWriter& writer) {
    TCoordinate::WriteData(writer);
    TRawOut out;
    out.F64(x_);
    out.F64(y_);
    writer.WriteRaw(out.Bytes());
}

void T3DCoordinate::ReadData(TValueReader& reader, TEntity* table) {
    T2DCoordinate::ReadData(reader, table);
    // Z follows the raw block as a separate float value, so the part a T2DCoordinate reads is the
    // same for both classes.
    z_ = reader.ReadFloat();
}

void T3DCoordinate::WriteData(TValueWriter& writer) {
    T2DCoordinate::WriteData(writer);
    writer.WriteFloat(z_);
}

void T3DCoordinate::Publish(TPublisher<T3DCoordinate>& p) { p.Prop("Z", &T3DCoordinate::GetZ, &T3DCoordinate::SetZ); }

// TRectangle -------------------------------------------------------------------------------------

TRectangle::TRectangle() : min_(std::make_unique<T2DCoordinate>(1e30, 1e30)), max_(std::make_unique<T2DCoordinate>(-1e30, -1e30)) {}

// Starts inverted, with min at 1e30 and max at -1e30, so that the first point included replaces
// both ends.
TRectangle::TRectangle(TEnvelopeTag t) : Derive(t), min_(std::make_unique<T2DCoordinate>(1e30, 1e30)), max_(std::make_unique<T2DCoordinate>(-1e30, -1e30)) {}

TRectangle::~TRectangle() = default;

// Relies on Assign for the contents; the new rectangle has its own corner coordinates, since each
// instance holds them in unique_ptr.
TRectangle* TRectangle::Clone() const {
    auto* r = static_cast<TRectangle*>(ClassType()->Create());
    r->Assign(*this);
    return r;
}

void TRectangle::SetValue(const TModelRect& r) {
    SetMinX(r.MinX);
    SetMinY(r.MinY);
    SetMaxX(r.MaxX);
    SetMaxY(r.MaxY);
}

void TRectangle::Reset() { SetValue({}); }

// On a newly built rectangle Include(5, 7) gives min(1e30, 5) = 5 and max(-1e30, 5) = 5, hence a
// point at (5, 7). The current edge is passed first on purpose: std::min and std::max return their
// first argument when a comparison fails, so a NaN coordinate leaves the edge as it was.
void TRectangle::Include(double x, double y) {
    SetMinX(std::min(GetMinX(), x));
    SetMaxX(std::max(GetMaxX(), x));
    SetMinY(std::min(GetMinY(), y));
    SetMaxY(std::max(GetMaxY(), y));
}

void TRectangle::IncludeCoordinate(const TCoordinate* c) {
    if (c) Include(c->GetX(), c->GetY());
}

// Skipping invalid rectangles matters, since the inverted corners of an empty one would stretch
// this one out to 1e30. Two opposite corners are enough to cover a valid one.
void TRectangle::IncludeRect(const TRectangle* other) {
    if (!other || !other->IsValid()) return;
    Include(other->GetMinX(), other->GetMinY());
    Include(other->GetMaxX(), other->GetMaxY());
}

// The ordering tests reject the inverted starting state, and the strict limit of 1e30 also rejects
// a rectangle in which just some edges have been set. Zero width or height is valid.
bool TRectangle::IsValid() const {
    return GetMinX() <= GetMaxX() && GetMinY() <= GetMaxY() && std::fabs(GetMinX()) < 1e30 &&
           std::fabs(GetMinY()) < 1e30 && std::fabs(GetMaxX()) < 1e30 && std::fabs(GetMaxY()) < 1e30;
}

void TRectangle::Move(double dx, double dy) {
    SetMinX(GetMinX() + dx);
    SetMaxX(GetMaxX() + dx);
    SetMinY(GetMinY() + dy);
    SetMaxY(GetMaxY() + dy);
}

// Adds half the extent to the minimum: edges 10 and 30 give 20 / 2 + 10 = 20. An empty rectangle
// is not checked for, so test IsValid first where that matters.
void TRectangle::GetCenter(double& x, double& y) const {
    x = (GetMaxX() - GetMinX()) / 2 + GetMinX();
    y = (GetMaxY() - GetMinY()) / 2 + GetMinY();
}

// The margin is a fixed 10 model units on each side, whatever the size: 0..5 becomes -10..15.
TModelRect TRectangle::ExpandedBounds() const {
    return {GetMinX() - 10, GetMinY() - 10, GetMaxX() + 10, GetMaxY() + 10};
}

// Adds the two corner coordinates because they are separate heap objects.
int TRectangle::GetSize() { return TElement::GetSize() + min_->GetSize() + max_->GetSize(); }

void TRectangle::ReadData(TValueReader& reader, TEntity* table) {
    TElement::ReadData(reader, table);
    TModelRect r;
    r.MinX = reader.ReadFloat();
    r.MinY = reader.ReadFloat();
    r.MaxX = reader.ReadFloat();
    r.MaxY = reader.ReadFloat();
    SetValue(r);
}

void TRectangle::WriteData(TValueWriter& writer) {
    TElement::WriteData(writer);
    writer.WriteFloat(GetMinX());
    writer.WriteFloat(GetMinY());
    writer.WriteFloat(GetMaxX());
    writer.WriteFloat(GetMaxY());
}

void TRectangle::Publish(TPublisher<TRectangle>& p) {
    p.Prop("MinX", &TRectangle::GetMinX, &TRectangle::SetMinX);
    p.Prop("MinY", &TRectangle::GetMinY, &TRectangle::SetMinY);
    p.Prop("MaxX", &TRectangle::GetMaxX, &TRectangle::SetMaxX);
    p.Prop("MaxY", &TRectangle::GetMaxY, &TRectangle::SetMaxY);
    p.Prop("Height", &TRectangle::GetHeight, &TRectangle::SetHeight);
    p.Prop("Width", &TRectangle::GetWidth, &TRectangle::SetWidth);
}

// TRectEntity ------------------------------------------------------------------------------------

TRectEntity::~TRectEntity() = default;

void TRectEntity::SetMinX(double v) { GetRectangle()->SetMinX(v); }
void TRectEntity::SetMinY(double v) { GetRectangle()->SetMinY(v); }

// Codes run up a column before going to the next: the quotient picks the horizontal fraction, the
// remainder the vertical one. Code 6 gives 5 / 3 = 1 and 5 % 3 = 2, so 0.5 and 1, the middle of
// the top edge. Codes outside 1 to 9 change nothing.
void TRectEntity::SetRefPosition(int code) {
    if (code < 1 || code > 9) return;
    static const double kRel[3] = {0, 0.5, 1};
    SetRelRef(kRel[(code - 1) / 3], kRel[(code - 1) % 3]);
}

// Inverse of SetRefPosition: fractions 0.5 and 1 give steps 1 and 2, so 1 * 3 + 2 + 1 = 6. The
// comparison is exact, and a fraction other than 0, 0.5 or 1 on either axis gives 0, a code the
// setter ignores.
int TRectEntity::GetRefPosition() {
    auto step = [](double v) { return v == 0 ? 0 : v == 0.5 ? 1 : v == 1 ? 2 : -1; };
    const int sx = step(GetRelRefX()), sy = step(GetRelRefY());
    if (sx < 0 || sy < 0) return 0;
    return sx * 3 + sy + 1;
}

// Created on first use, so callers need no null check, but even a plain query may allocate. The
// entity keeps ownership, and the pointer dies when SetRectangle installs another one.
TRectangle* TRectEntity::GetRectangle() {
    if (!extent_) extent_ = std::make_unique<TRectangle>();
    return extent_.get();
}

// Takes ownership of rect. Without the test, handing back the current rectangle would delete it
// and leave extent_ pointing at freed memory. Passing null drops the extents, and GetRectangle
// then builds empty ones.
void TRectEntity::SetRectangle(TRectangle* rect) {
    if (rect != extent_.get()) extent_.reset(rect);
}

T2DCoordinate* TRectEntity::GetRefCoordinate() {
    if (!ref_) ref_ = std::make_unique<T2DCoordinate>();
    return ref_.get();
}

// Same ownership rule as SetRectangle: the entity deletes ref later, and passing the current
// object back is harmless.
void TRectEntity::SetRefCoordinate(T2DCoordinate* ref) {
    if (ref != ref_.get()) ref_.reset(ref);
}

// Rules out the four ways of lying fully to one side. Touching counts as intersecting: an entity
// ending at 10 meets a rectangle that starts at 10.
bool TRectEntity::IntersectsRect(double minX, double minY, double maxX, double maxY) {
    return !(GetMaxX() < minX || GetMinX() > maxX || GetMaxY() < minY || GetMinY() > maxY);
}

bool TRectEntity::HitTestCoordinate(TCoordinate* c, double tol) { return c && HitTest(c->GetX(), c->GetY(), tol); }

// The tolerance is not used here; the point must lie within the extents, edges included.
bool TRectEntity::HitTest(double x, double y, double) { return ContainsPoint(x, y); }

// Only grows the extents by those of the direct children. What the rectangle already covers stays,
// so use ResetBounds when children have shrunk or gone.
void TRectEntity::UpdateBounds() {
    for (int i = 0; i < GetCount(); ++i) SetUpdateByElement(GetElement(i));
}

void TRectEntity::ResetBounds() {
    // Must come before UpdateBounds, which can enlarge the rectangle but not shrink it.
    GetRectangle()->Reset();
    UpdateBounds();
}

// A zero width is reported as 0.00001, so that code dividing by it, such as SetAbsRefX, still gets
// a finite fraction for a vertical line or a point.
double TRectEntity::GetWidth() {
    const double w = GetRectangle()->GetWidth();
    return w == 0 ? 0.00001 : w;
}

double TRectEntity::GetHeight() {
    const double h = GetRectangle()->GetHeight();
    return h == 0 ? 0.00001 : h;
}

// Keeps the reference point at its place in the model. Its position has to be read before the
// resize, then SetAbsRefX turns it into a fraction of the new width: at x = 5 with MinX 0, a new
// width of 20 makes it 5 / 20 = 0.25, provided MinX stays put.
void TRectEntity::SetWidth(double v) {
    const double x = GetX();
    GetRectangle()->SetWidth(v);
    SetAbsRefX(x);
}

void TRectEntity::SetHeight(double v) {
    const double y = GetY();
    GetRectangle()->SetHeight(v);
    SetAbsRefY(y);
}

double TRectEntity::GetCenterX() {
    double x, y;
    GetRectangle()->GetCenter(x, y);
    return x;
}

double TRectEntity::GetCenterY() {
    double x, y;
    GetRectangle()->GetCenter(x, y);
    return y;
}

// The reference point is the lower edge plus a fraction of the size: MinX 100, width 40 and
// fraction 0.5 give 120.
double TRectEntity::GetX() { return GetMinX() + GetRelRefX() * GetWidth(); }
double TRectEntity::GetY() { return GetMinY() + GetRelRefY() * GetHeight(); }

// A valid entity is shifted as a whole, so its width is kept and the reference point lands on v.
// Without valid extents there is nothing to shift, so both edges collapse onto v.
void TRectEntity::SetX(double v) {
    if (GetIsValid()) {
        MoveBy(v - GetX(), 0);
    } else {
        GetRectangle()->SetMinX(v);
        GetRectangle()->SetMaxX(v);
    }
}

void TRectEntity::SetY(double v) {
    if (GetIsValid()) {
        MoveBy(0, v - GetY());
    } else {
        GetRectangle()->SetMinY(v);
        GetRectangle()->SetMaxY(v);
    }
}

// Changes which part of the box is the reference while that point stays fixed in the model, so the
// box moves instead. With edges 0..10 and a fraction going from 0 to 1, the offset goes from 0 to
// 10, the box moves by -10 to -10..0, and the reference is still at 0. The old offsets must be
// taken before the fractions are overwritten.
void TRectEntity::SetRelRef(double x, double y) {
    if (GetRelRefX() == x && GetRelRefY() == y) return;
    const double oldDX = GetDeltaRefX(), oldDY = GetDeltaRefY();
    GetRefCoordinate()->SetX(x);
    GetRefCoordinate()->SetY(y);
    MoveBy(oldDX - GetDeltaRefX(), oldDY - GetDeltaRefY());
}

// Turns an offset from the left edge into a fraction of the width: 5 of 20 becomes 0.25. A
// negative or vanishing width gives 0 in place of a meaningless quotient.
void TRectEntity::SetDeltaRefX(double v) {
    const double w = GetWidth();
    SetRelRefX(v == 0 || w < 1e-20 ? 0 : v / w);
}

void TRectEntity::SetDeltaRefY(double v) {
    const double h = GetHeight();
    SetRelRefY(v == 0 || h < 1e-20 ? 0 : v / h);
}

// Opposite of SetRelRef: the box stays and the reference point moves to v. Fractions below 0 or
// above 1 are accepted, so the point may lie outside the box.
void TRectEntity::SetAbsRefX(double v) {
    const double w = GetWidth();
    GetRefCoordinate()->SetX(w < 1e-20 ? 0 : (v - GetMinX()) / w);
}

void TRectEntity::SetAbsRefY(double v) {
    const double h = GetHeight();
    GetRefCoordinate()->SetY(h < 1e-20 ? 0 : (v - GetMinY()) / h);
}

namespace {

// Exact comparison is sound for these values, as 0, 0.5 and 1 have exact binary forms. A reference
// placed anywhere else reads as OTHER.
std::string AlignWord(double rel, const char* low, const char* high) {
    if (rel == 0) return low;
    if (rel == 0.5) return "CENTER";
    if (rel == 1) return high;
    return "OTHER";
}

// -1 for a word other than the three.
double AlignValue(const std::string& word, const char* low, const char* high) {
    // Makes the match ignore case, since the words it is compared with are in capitals.
    const std::string w = rtl::UpperCase(word);
    if (w == low) return 0;
    if (w == "CENTER") return 0.5;
    if (w == high) return 1;
    return -1;
}

}  // namespace

std::string TRectEntity::GetHorizAllign() { return AlignWord(GetRelRefX(), "LEFT", "RIGHT"); }
std::string TRectEntity::GetVertAllign() { return AlignWord(GetRelRefY(), "DOWN", "TOP"); }

// An unknown word leaves the alignment alone. That includes OTHER, so writing back what
// GetHorizAllign returned does no harm.
void TRectEntity::SetHorizAllign(const std::string& word) {
    const double v = AlignValue(word, "LEFT", "RIGHT");
    if (v >= 0) SetRelRefX(v);
}

void TRectEntity::SetVertAllign(const std::string& word) {
    const double v = AlignValue(word, "DOWN", "TOP");
    if (v >= 0) SetRelRefY(v);
}

// True adds the children to the present extents without clearing them; false clears the extents
// without adding the children again.
void TRectEntity::SetUpdateNoReset(bool update) {
    if (update)
        UpdateBounds();
    else
        GetRectangle()->Reset();
}

// Points count by position, nested entities by their own extents; elements of other kinds change
// nothing. A nested entity's stored rectangle is used as it is, so it must be up to date before
// its parent collects it.
void TRectEntity::SetUpdateByElement(TElement* element) {
    if (auto* c = As<TCoordinate>(element))
        GetRectangle()->Include(c->GetX(), c->GetY());
    else if (auto* r = As<TRectEntity>(element))
        GetRectangle()->IncludeRect(r->GetRectangle());
}

void TRectEntity::MoveBy(double dx, double dy) { GetRectangle()->Move(dx, dy); }

bool TRectEntity::ContainsPoint(double x, double y) {
    return GetMinX() <= x && x <= GetMaxX() && GetMinY() <= y && y <= GetMaxY();
}

bool TRectEntity::IsInsideRect(double minX, double minY, double maxX, double maxY) {
    return minX <= GetMinX() && GetMaxX() <= maxX && minY <= GetMinY() && GetMaxY() <= maxY;
}

bool TRectEntity::ContainsRect(double minX, double minY, double maxX, double maxY) {
    return GetMinX() <= minX && maxX <= GetMaxX() && GetMinY() <= minY && maxY <= GetMaxY();
}

// Enlarges the extents by just the new element, which spares a pass over all children.
void TRectEntity::AddWithBounds(TElement* element) {
    SetUpdateByElement(element);
    SetNextElement(element);
}

// Takes over Index and the extents only; the reference fraction is left as it was. The rectangle
// is cloned because SetRectangle takes ownership, and sharing one would have both entities delete
// it.
void TRectEntity::Assign(TRectEntity& other) {
    Index = other.Index;
    SetRectangle(other.GetRectangle()->Clone());
}

void TRectEntity::ReadData(TValueReader& reader, TEntity* table) {
    TNameEntity::ReadData(reader, table);
    TModelRect r;
    r.MinX = reader.ReadFloat();
    r.MinY = reader.ReadFloat();
    r.MaxX = reader.ReadFloat();
    r.MaxY = reader.ReadFloat();
    GetRectangle()->SetValue(r);
}

void TRectEntity::WriteData(TValueWriter& writer) {
    TNameEntity::WriteData(writer);
    writer.WriteFloat(GetMinX());
    writer.WriteFloat(GetMinY());
    writer.WriteFloat(GetMaxX());
    writer.WriteFloat(GetMaxY());
}

TElement* TRectEntity::CreateEnvelope() {
    TElement* env = TOwnerEntity::CreateEnvelope();
    // The envelope needs its own copy of the extents, for the same ownership reason as in Assign.
    if (auto* r = As<TRectEntity>(env)) r->SetRectangle(GetRectangle()->Clone());
    return env;
}

void TRectEntity::Publish(TPublisher<TRectEntity>& p) {
    p.Unit("Graphic");
    p.Prop("Index", &TRectEntity::Index);
    p.Prop("MinX", &TRectEntity::GetMinX, &TRectEntity::SetMinX);
    p.Prop("MinY", &TRectEntity::GetMinY, &TRectEntity::SetMinY);
    // The maximum edges follow from the minimum edges plus Width and Height, so they are marked as
    // not stored. The same holds for the other values worked out from the box.
    p.Prop("MaxX", &TRectEntity::GetMaxX, &TRectEntity::SetMaxX).Stored(false);
    p.Prop("MaxY", &TRectEntity::GetMaxY, &TRectEntity::SetMaxY).Stored(false);
    p.Prop("IsValid", &TRectEntity::GetIsValid).Stored(false);
    p.Prop("Width", &TRectEntity::GetWidth, &TRectEntity::SetWidth);
    p.Prop("Height", &TRectEntity::GetHeight, &TRectEntity::SetHeight);
    p.Prop("CenterX", &TRectEntity::GetCenterX).Stored(false);
    p.Prop("CenterY", &TRectEntity::GetCenterY).Stored(false);
    p.Prop("X", &TRectEntity::GetX, &TRectEntity::SetX).Stored(false);
    p.Prop("Y", &TRectEntity::GetY, &TRectEntity::SetY).Stored(false);
    p.Prop("RelRefX", &TRectEntity::GetRelRefX, &TRectEntity::SetRelRefX).Stored(false);
    p.Prop("RelRefY", &TRectEntity::GetRelRefY, &TRectEntity::SetRelRefY).Stored(false);
    p.Prop("DeltaRefX", &TRectEntity::GetDeltaRefX, &TRectEntity::SetDeltaRefX).Stored(false);
    p.Prop("DeltaRefY", &TRectEntity::GetDeltaRefY, &TRectEntity::SetDeltaRefY).Stored(false);
    // Reads like X but writes differently: assigning X moves the box, assigning AbsRefX moves the
    // reference point within a box that stays.
    p.Prop("AbsRefX", &TRectEntity::GetX, &TRectEntity::SetAbsRefX);
    p.Prop("AbsRefY", &TRectEntity::GetY, &TRectEntity::SetAbsRefY);
    p.Prop("HorizAllign", &TRectEntity::GetHorizAllign, &TRectEntity::SetHorizAllign).Stored(false);
    p.Prop("VertAllign", &TRectEntity::GetVertAllign, &TRectEntity::SetVertAllign).Stored(false);
    p.Prop("RefPosition", &TRectEntity::GetRefPosition, &TRectEntity::SetRefPosition).Stored(false);
    p.Write("DeltaX", &TRectEntity::SetDeltaX).Stored(false);
    p.Write("DeltaY", &TRectEntity::SetDeltaY).Stored(false);
    p.Write("UpdateNoReset", &TRectEntity::SetUpdateNoReset).Stored(false);
    p.Write("UpdateByElement", &TRectEntity::SetUpdateByElement).Stored(false);
}

// Drawable rect entities ---------------------------------------------------------------------------

const TEnumInfo& EnumInfo(TPenStyle) {
    // The argument only selects the overload; its value is not used. The table is built on the
    // first call and shared afterwards, so the returned reference stays valid.
    static const TEnumInfo i("TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    return i;
}

const TEnumInfo& EnumInfo(TBrushStyle) {
    static const TEnumInfo i("TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                             "bsBDiagonal", "bsCross", "bsDiagCross"});
    return i;
}

const TEnumInfo& EnumInfo(TFontStyle) {
    static const TEnumInfo i("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    return i;
}

TElement* TDrawRectangle::CreateEnvelope() {
    TElement* env = TRectEntity::CreateEnvelope();
    if (auto* d = As<TDrawRectangle>(env)) {
        d->PenWidth = PenWidth;
        d->PenColor = PenColor;
        d->PenStyle = PenStyle;
        d->BrushColor = BrushColor;
        d->BrushStyle = BrushStyle;
    }
    return env;
}

void TDrawRectangle::Publish(TPublisher<TDrawRectangle>& p) {
    p.Prop("PenWidth", &TDrawRectangle::PenWidth);
    p.Prop("PenColor", &TDrawRectangle::PenColor);
    p.Prop("PenStyle", &TDrawRectangle::PenStyle);
    p.Prop("BrushColor", &TDrawRectangle::BrushColor);
    p.Prop("BrushStyle", &TDrawRectangle::BrushStyle);
}

// Does not visit children, unlike the base method. It passes the rectangle's raw height, so a zero
// is not replaced by 0.00001 on the way.
void TText::UpdateBounds() { SetHeight(GetRectangle()->GetHeight()); }

void TText::ReadData(TValueReader& reader, TEntity* table) {
    TRectEntity::ReadData(reader, table);
    Text = reader.ReadString();
    Orientation = reader.ReadFloat();
    // Height comes last, after the base has restored the extents. Colour and font settings are not
    // part of this sequence.
    SetHeight(reader.ReadFloat());
}

void TText::WriteData(TValueWriter& writer) {
    TRectEntity::WriteData(writer);
    writer.WriteString(Text);
    writer.WriteFloat(Orientation);
    writer.WriteFloat(GetHeight());
}

TElement* TText::CreateEnvelope() {
    TElement* env = TRectEntity::CreateEnvelope();
    if (auto* t = As<TText>(env)) {
        t->Text = Text;
        t->Orientation = Orientation;
        t->Color = Color;
        t->FontName = FontName;
        t->FontStyle = FontStyle;
        t->Charset = Charset;
        t->SetHeight(GetHeight());
    }
    return env;
}

void TText::Publish(TPublisher<TText>& p) {
    p.Prop("Text", &TText::Text);
    p.Prop("Orientation", &TText::Orientation);
    p.Prop("Color", &TText::Color);
    p.Prop("FontName", &TText::FontName);
    p.Prop("FontStyle", &TText::FontStyle);
    p.Prop("Charset", &TText::Charset);
}

// The element is looked up by number on each call and no pointer to it is kept here, so callers
// should handle null.
TElement* TSelectedElement::GetSelected() const { return As<TElement>(ObjectOfReferenceNumber(selected_)); }

void TSelectedElement::SetSelected(TElement* element) { selected_ = ReferenceNumberOf(element); }

// No selection and a failed lookup both give an empty name, so reading this property does not pass
// on a standard exception.
std::string TSelectedElement::GetSelectName() const {
    try {
        TElement* e = GetSelected();
        return e ? e->GetName() : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

void TSelectedElement::Publish(TPublisher<TSelectedElement>& p) {
    p.Prop("SelectName", &TSelectedElement::GetSelectName).Stored(false);
}

// T_Page -----------------------------------------------------------------------------------------

std::int32_t T_Page::GetWidth() const {
    // The subtraction is done in 64 bits because signed 32-bit overflow is undefined. Edges of
    // -2000000000 and 2000000000 differ by 4000000000, which the final cast then wraps to
    // -294967296.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(PageRect.Right) - PageRect.Left);
}

std::int32_t T_Page::GetHeight() const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(PageRect.Bottom) - PageRect.Top);
}

// The resolutions are divisors in TPageProjection::SetView and ZoomToRect. A projection already
// using this page keeps its old factors until its SetView runs again.
void T_Page::SetResolution(double hRes, double vRes) {
    HRes = hRes;
    VRes = vRes;
}

void T_Page::Assign(const T_Page& other) {
    Color = other.Color;
    PrintRect = other.PrintRect;
    ClipToPrintRect = other.ClipToPrintRect;
    PageRect = other.PageRect;
    HRes = other.HRes;
    VRes = other.VRes;
}

void T_Page::ReadData(TValueReader& reader, TEntity* table) {
    TNameElement::ReadData(reader, table);
    // 56 bytes: two 4-byte integers, two 8-byte doubles and two rectangles of 16 bytes each.
    // ClipToPrintRect is not in the block.
    TRawIn in(reader.ReadRaw(56));
    Reserved = in.U32();
    Color = in.I32();
    HRes = in.F64();
    VRes = in.F64();
    PageRect = in.Rect();
    PrintRect = in.Rect();
}

void T_Page::WriteData(TValueWriter& writer) {
    TNameElement::WriteData(writer);
    TRawOut out;
    out.U32(Reserved);
    out.I32(Color);
    out.F64(HRes);
    out.F64(VRes);
    out.Rect(PageRect);
    out.Rect(PrintRect);
    writer.WriteRaw(out.Bytes());
}

void T_Page::Publish(TPublisher<T_Page>& p) {
    p.Unit("Graphic");
    p.Prop("Width", &T_Page::GetWidth).Stored(false);
    p.Prop("Height", &T_Page::GetHeight).Stored(false);
    p.Prop("HRes", [](T_Page& o) { return o.HRes; }).Stored(false);
    p.Prop("VRes", [](T_Page& o) { return o.VRes; }).Stored(false);
}

// TProjection ------------------------------------------------------------------------------------

void TProjection::SetCenter(double x, double y) {
    Center_X = x;
    Center_Y = y;
}

// A centre of exactly (0, 0) counts as not set, while (0, 5) passes. A NaN scale fails as well,
// because its comparison with 0 is false.
bool TProjection::IsOK() const { return (Center_X != 0 || Center_Y != 0) && Scale > 0 && Scale < 1e30; }

// A rotation centre at (0, 0) is taken as unset and defaults to the present view centre. Once it
// is set, later angles keep it, even if the view has moved meanwhile.
void TProjection::SetAngle(double a) {
    Angle = a;
    if (RotateCenter_X == 0 && RotateCenter_Y == 0) {
        RotateCenter_X = Center_X;
        RotateCenter_Y = Center_Y;
    }
}

// Reading can change the object: a zero is replaced by 5000 and kept. This is why Assign takes its
// source as non-const.
double TProjection::GetVirtualScale() {
    if (VirtualScale == 0) VirtualScale = 5000;
    return VirtualScale;
}

void TProjection::Assign(TProjection& other) {
    SetCenter(other.Center_X, other.Center_Y);
    SetScale(other.Scale);
    VirtualScale = other.GetVirtualScale();
    // Copied after the setters have run, so the factors and origin end up equal to the source's
    // whatever the setters did to them.
    FX = other.FX;
    FY = other.FY;
    FMax = other.FMax;
    OriginX = other.OriginX;
    OriginY = other.OriginY;
}

void TProjection::ReadData(TValueReader& reader, TEntity* table) {
    TNameElement::ReadData(reader, table);
    // Eight doubles make 64 bytes. OriginY is not among them; TPageProjection::ReadData works it
    // out again through SetPage when it finds a page.
    TRawIn in(reader.ReadRaw(64));
    Center_X = in.F64();
    Center_Y = in.F64();
    Scale = in.F64();
    VirtualScale = in.F64();
    FX = in.F64();
    FY = in.F64();
    FMax = in.F64();
    OriginX = in.F64();
}

void TProjection::WriteData(TValueWriter& writer) {
    TNameElement::WriteData(writer);
    TRawOut out;
    for (double v : {Center_X, Center_Y, Scale, VirtualScale, FX, FY, FMax, OriginX}) out.F64(v);
    writer.WriteRaw(out.Bytes());
}

void TProjection::Publish(TPublisher<TProjection>& p) {
    p.Unit("Graphic");
    p.Prop("Scale", [](TProjection& o) { return o.Scale; }, [](TProjection& o, double v) { o.SetScale(v); });
    p.Prop("Angle", [](TProjection& o) { return o.Angle; }, [](TProjection& o, double v) { o.SetAngle(v); });
    p.Prop("RotateCenter_X", &TProjection::RotateCenter_X);
    p.Prop("RotateCenter_Y", &TProjection::RotateCenter_Y);
    p.Prop("VirtualScale", &TProjection::GetVirtualScale, [](TProjection& o, double v) { o.VirtualScale = v; });
    p.Prop("Center_X", [](TProjection& o) { return o.Center_X; }, [](TProjection& o, double v) { o.SetCenter_X(v); });
    p.Prop("Center_Y", [](TProjection& o) { return o.Center_Y; }, [](TProjection& o, double v) { o.SetCenter_Y(v); });
    p.Prop("IsOK", &TProjection::IsOK).Stored(false);
    p.Prop("ModelMinX", [](TProjection& o) { return o.GetPageExtent().MinX; }).Stored(false);
    p.Prop("ModelMinY", [](TProjection& o) { return o.GetPageExtent().MinY; }).Stored(false);
    p.Prop("ModelMaxX", [](TProjection& o) { return o.GetPageExtent().MaxX; }).Stored(false);
    p.Prop("ModelMaxY", [](TProjection& o) { return o.GetPageExtent().MaxY; }).Stored(false);
}

// TPageProjection --------------------------------------------------------------------------------

T_Page* TPageProjection::GetPage() const { return As<T_Page>(ObjectOfReferenceNumber(page_)); }

void TPageProjection::SetPage(T_Page* page) { SetView(Center_X, Center_Y, page, Scale); }

// FX and FY are model units per device unit. For a page of 0..1000 by 0..800, resolution 100 and
// scale 50, both are 0.5. Centred on (1000, 2000), OriginX is 1000 - 500 * 0.5 = 750 and OriginY
// is 2000 + 400 * 0.5 = 2200, the model point at the upper left. Y is added because device y runs
// downwards.
void TPageProjection::SetView(double centerX, double centerY, T_Page* page, double scale) {
    Center_X = centerX;
    Center_Y = centerY;
    Scale = scale;
    page_ = ReferenceNumberOf(page);
    // Without a page the old factors remain, so the device conversions test for the page as well
    // as for a zero factor.
    if (!page) return;
    const std::int64_t cx = (static_cast<std::int64_t>(page->PageRect.Right) - page->PageRect.Left) / 2;
    const std::int64_t cy = (static_cast<std::int64_t>(page->PageRect.Bottom) - page->PageRect.Top) / 2;
    FX = Scale / page->HRes;
    FY = Scale / page->VRes;
    FMax = FX < FY ? FY : FX;
    OriginX = Center_X - static_cast<double>(cx) * FX;
    OriginY = Center_Y + static_cast<double>(cy) * FY;
}

void TPageProjection::ModelPoint(double x, double y, double& mx, double& my) const {
    mx = ModelX(x);
    my = ModelY(y);
}

// The vertical axis flips, so the device bottom supplies MinY and the device top MaxY.
TModelRect TPageProjection::ModelRect(const TDeviceRect& r) const {
    TModelRect m;
    ModelPoint(r.Left, r.Bottom, m.MinX, m.MinY);
    ModelPoint(r.Right, r.Top, m.MaxX, m.MaxY);
    return m;
}

namespace {

// A failed quotient (not finite) gives 0; the rest clamps to 32 bits.
std::int32_t DeviceValue(double q) { return std::isfinite(q) ? ClampRound(q) : 0; }

}  // namespace

// With an origin of 750 and a factor of 0.5, x = 1000 gives 250 / 0.5 = 500. No page or a zero
// factor gives 0, which cannot be told apart from a real position 0.
std::int32_t TPageProjection::DeviceX(double x) const {
    if (FX == 0 || !GetPage()) return 0;
    return DeviceValue((x - OriginX) / FX);
}

std::int32_t TPageProjection::DeviceY(double y) const {
    if (FY == 0 || !GetPage()) return 0;
    return DeviceValue((OriginY - y) / FY);
}

// A length has no position, so the origin is left out: 20 model units at a factor of 0.5 are 40
// device units.
std::int32_t TPageProjection::DeviceLengthX(double l) const {
    if (FX == 0 || !GetPage()) return 0;
    return ClampRound(l / FX);
}

std::int32_t TPageProjection::DeviceLengthY(double l) const {
    if (FY == 0 || !GetPage()) return 0;
    return ClampRound(l / FY);
}

// Either factor being zero makes the whole point zero, whereas DeviceX and DeviceY each look at
// their own axis only.
TDevicePoint TPageProjection::DevicePoint(double x, double y) const {
    if (FX == 0 || FY == 0 || !GetPage()) return {};
    return {ClampRound((x - OriginX) / FX), ClampRound((OriginY - y) / FY)};
}

// Pairs x1 with y2 because the larger model y is the upper device edge. With positive factors,
// pass x1 <= x2 and y1 <= y2 to get a rectangle whose left and top are not beyond its right and
// bottom.
TDeviceRect TPageProjection::DeviceRect(double x1, double y1, double x2, double y2) const {
    const TDevicePoint lt = DevicePoint(x1, y2), rb = DevicePoint(x2, y1);
    return {lt.X, lt.Y, rb.X, rb.Y};
}

TModelRect TPageProjection::GetPageExtent() {
    T_Page* page = GetPage();
    return page ? ModelRect(page->PageRect) : TModelRect{};
}

TModelRect TPageProjection::GetVisibleExtent() {
    T_Page* page = GetPage();
    if (!page) return {};
    return page->ClipToPrintRect ? ModelRect(page->PrintRect) : GetPageExtent();
}

// Goes through SetView so that the factors and origin stay in step with the centre; setting the
// fields directly would leave them stale.
void TPageProjection::SetCenter(double x, double y) { SetView(x, y, GetPage(), Scale); }

void TPageProjection::SetScale(double v) { SetView(Center_X, Center_Y, GetPage(), v); }

void TPageProjection::ZoomToRect(double minX, double minY, double maxX, double maxY) {
    T_Page* page = GetPage();
    if (!page) return;
    const double w = maxX - minX, h = maxY - minY;
    // Right and Bottom serve as the page size, which presumes a page rectangle starting at (0, 0).
    // At resolution 100, a 1000 by 800 page measures 10 by 8, so a 200 by 80 area needs scales 20
    // and 10.
    const double sx = w / (page->PageRect.Right / page->HRes);
    const double sy = h / (page->PageRect.Bottom / page->VRes);
    // The larger scale shows more of the model, so both dimensions fit: at 20 the page above
    // covers 200 by 160.
    const double scale = sx > sy ? sx : sy;
    const double cx = minX + w / 2, cy = minY + h / 2;
    // A page of zero size (or any other failed quotient) keeps the view.
    if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(cx) || !std::isfinite(cy)) return;
    SetView(cx, cy, page, scale);
}

void TPageProjection::SetPrintRectFromModel(double minX, double minY, double maxX, double maxY) {
    // The conversion uses the current view, so the print rectangle does not follow later zooming
    // or panning.
    if (T_Page* page = GetPage()) page->SetPrintRect(DeviceRect(minX, minY, maxX, maxY));
}

void TPageProjection::ReadData(TValueReader& reader, TEntity* table) {
    TProjection::ReadData(reader, table);
    // The page is stored as a position in table. A negative or too large number, a missing table
    // or an element that is not a page all mean no page.
    const std::int32_t index = reader.ReadInteger();
    T_Page* page = nullptr;
    if (index >= 0 && table && index < table->GetCount()) page = As<T_Page>(table->GetElement(index));
    // Has to follow the base read, since it takes the restored centre and scale and recomputes the
    // factors from the page.
    SetPage(page);
}

void TPageProjection::WriteData(TValueWriter& writer) {
    TProjection::WriteData(writer);
    T_Page* page = GetPage();
    // ReadData uses this number as a position in the table, so the page's ID must match its place
    // there. -1 stands for no page.
    writer.WriteInteger(page ? page->ID : -1);
}

// Later calls do nothing. The flag is set before the registrations, so a nested call returns at
// once; it is a plain bool, so the first call should not run on several threads together.
void RegisterGraphicClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementClass<T2DCoordinate>();
    RegisterElementClass<T3DCoordinate>();
    RegisterElementClass<TRectangle>();
    RegisterElementClass<TDrawRectangle>();
    RegisterElementClass<TText>();
    RegisterElementClass<TRectEntity>();
    RegisterElementClass<TSelectedElement>();
    RegisterElementClass<T_Page>();
    RegisterElementClass<TProjection>();
    RegisterElementClass<TPageProjection>();
}

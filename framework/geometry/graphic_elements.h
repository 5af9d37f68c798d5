#pragma once
// Elements with plane positions and extents, and the page and projection that map model
// coordinates (metres, Y up) onto device pixels (y down).
//
// A page projection without a page (read from a stream whose page index is -1, or not yet
// given one by its device) keeps centre, scale and page; its extents are empty, ZoomToRect
// and SetPrintRectFromModel do nothing and the device conversions give 0.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/entity.h"
#include "framework/geometry/plane.h"

class TRectangle;

// An extent by value: empty is minimum (1e30, 1e30), maximum (-1e30, -1e30).
struct TModelRect {
    double MinX = 1e30;
    double MinY = 1e30;
    double MaxX = -1e30;
    double MaxY = -1e30;
};

class TCoordinate : public Derive<TCoordinate, TElement> {
public:
    using Derive::Derive;
    // A coordinate-system tag that nothing interprets.
    std::uint8_t CS = 0;

    virtual double GetX() const { return -1; }
    virtual double GetY() const { return -1; }
    virtual double GetZ() const { return -1; }
    virtual void SetX(double) {}
    virtual void SetY(double) {}
    virtual void SetZ(double) {}
    // A new coordinate of the same class with the same values; the caller owns it.
    virtual TCoordinate* Clone() const;
    // The extent (X, Y, X, Y); the caller owns it.
    virtual TRectangle* GetBounds() const;

    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    TElement* CreateEnvelope() override;
    static void Publish(TPublisher<TCoordinate>& p);
};

class T2DCoordinate : public Derive<T2DCoordinate, TCoordinate> {
public:
    using Derive::Derive;
    T2DCoordinate() = default;
    T2DCoordinate(double x, double y) : x_(x), y_(y) {}
    double GetX() const override { return x_; }
    double GetY() const override { return y_; }
    void SetX(double v) override { x_ = v; }
    void SetY(double v) override { y_ = v; }
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;

private:
    double x_ = 0, y_ = 0;
};

class T3DCoordinate : public Derive<T3DCoordinate, T2DCoordinate> {
public:
    using Derive::Derive;
    double GetZ() const override { return z_; }
    void SetZ(double v) override { z_ = v; }
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    static void Publish(TPublisher<T3DCoordinate>& p);

private:
    double z_ = 0;
};

// An axis-parallel extent; new ones are empty (and so not valid).
class TRectangle : public Derive<TRectangle, TElement> {
public:
    TRectangle();
    explicit TRectangle(TEnvelopeTag t);
    ~TRectangle() override;

    virtual TRectangle* Clone() const;

    double GetMinX() const { return min_->GetX(); }
    double GetMinY() const { return min_->GetY(); }
    double GetMaxX() const { return max_->GetX(); }
    double GetMaxY() const { return max_->GetY(); }
    void SetMinX(double v) { min_->SetX(v); }
    void SetMinY(double v) { min_->SetY(v); }
    void SetMaxX(double v) { max_->SetX(v); }
    void SetMaxY(double v) { max_->SetY(v); }
    double GetWidth() const { return GetMaxX() - GetMinX(); }
    double GetHeight() const { return GetMaxY() - GetMinY(); }
    void SetWidth(double v) { SetMaxX(GetMinX() + v); }
    void SetHeight(double v) { SetMaxY(GetMinY() + v); }
    TModelRect Value() const { return {GetMinX(), GetMinY(), GetMaxX(), GetMaxY()}; }
    void SetValue(const TModelRect& r);

    void Reset();
    void Include(double x, double y);
    void IncludeCoordinate(const TCoordinate* c);
    // Only a valid Other counts.
    void IncludeRect(const TRectangle* other);
    bool IsValid() const;
    void Move(double dx, double dy);
    void GetCenter(double& x, double& y) const;
    // Grown by 10 model units on every side.
    TModelRect ExpandedBounds() const;
    void Assign(const TRectangle& other) { SetValue(other.Value()); }

    int GetSize() override;
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    TElement* CreateEnvelope() override { return Clone(); }
    static void Publish(TPublisher<TRectangle>& p);

private:
    std::unique_ptr<T2DCoordinate> min_, max_;
};

// An element container with an extent and a reference point kept as relative positions in
// the extent (0 the minimum edge, 1 the maximum edge).
class TRectEntity : public Derive<TRectEntity, TOwnerEntity> {
public:
    using Derive::Derive;
    ~TRectEntity() override;
    std::int32_t Index = 0;

    virtual void SetMinX(double v);
    virtual void SetMinY(double v);
    // Codes 1..9 (see GetRefPosition); 0 and others do nothing.
    virtual void SetRefPosition(int code);
    // Created on first use.
    virtual TRectangle* GetRectangle();
    // Frees the previous extent and takes the given one.
    virtual void SetRectangle(TRectangle* rect);
    virtual T2DCoordinate* GetRefCoordinate();
    // Frees the previous reference and takes the given one; the extent does not move.
    virtual void SetRefCoordinate(T2DCoordinate* ref);
    // Touching counts.
    virtual bool IntersectsRect(double minX, double minY, double maxX, double maxY);
    virtual bool HitTestCoordinate(TCoordinate* c, double tol);
    virtual bool HitTest(double x, double y, double tol);
    virtual void UpdateBounds();
    virtual void ResetBounds();

    double GetMinX() { return GetRectangle()->GetMinX(); }
    double GetMinY() { return GetRectangle()->GetMinY(); }
    double GetMaxX() { return GetRectangle()->GetMaxX(); }
    double GetMaxY() { return GetRectangle()->GetMaxY(); }
    void SetMaxX(double v) { GetRectangle()->SetMaxX(v); }
    void SetMaxY(double v) { GetRectangle()->SetMaxY(v); }
    bool GetIsValid() { return GetRectangle()->IsValid(); }
    // 0.00001 when exactly 0.
    double GetWidth();
    double GetHeight();
    // Keep the absolute reference point.
    void SetWidth(double v);
    void SetHeight(double v);
    double GetCenterX();
    double GetCenterY();
    double GetX();
    double GetY();
    void SetX(double v);
    void SetY(double v);
    double GetRelRefX() { return GetRefCoordinate()->GetX(); }
    double GetRelRefY() { return GetRefCoordinate()->GetY(); }
    void SetRelRefX(double v) { SetRelRef(v, GetRelRefY()); }
    void SetRelRefY(double v) { SetRelRef(GetRelRefX(), v); }
    double GetDeltaRefX() { return GetRelRefX() * GetWidth(); }
    double GetDeltaRefY() { return GetRelRefY() * GetHeight(); }
    void SetDeltaRefX(double v);
    void SetDeltaRefY(double v);
    void SetAbsRefX(double v);
    void SetAbsRefY(double v);
    std::string GetHorizAllign();
    std::string GetVertAllign();
    void SetHorizAllign(const std::string& word);
    void SetVertAllign(const std::string& word);
    int GetRefPosition();
    void SetDeltaX(double v) { MoveBy(v, 0); }
    void SetDeltaY(double v) { MoveBy(0, v); }
    void SetUpdateNoReset(bool update);
    void SetUpdateByElement(TElement* element);

    // Keeps the absolute reference point; the extent moves around it.
    void SetRelRef(double x, double y);
    void MoveBy(double dx, double dy);
    bool ContainsPoint(double x, double y);
    bool IsInsideRect(double minX, double minY, double maxX, double maxY);
    bool ContainsRect(double minX, double minY, double maxX, double maxY);
    void AddWithBounds(TElement* element);
    void Assign(TRectEntity& other);

    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    TElement* CreateEnvelope() override;
    static void Publish(TPublisher<TRectEntity>& p);

private:
    std::unique_ptr<TRectangle> extent_;
    std::unique_ptr<T2DCoordinate> ref_;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
const TEnumInfo& EnumInfo(TPenStyle);
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
const TEnumInfo& EnumInfo(TBrushStyle);
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const TEnumInfo& EnumInfo(TFontStyle);
using TFontStyles = TSet<TFontStyle>;
// Colours as the platform stores them: 0x00BBGGRR.
using TColor = std::int32_t;

class TDrawRectangle : public Derive<TDrawRectangle, TRectEntity> {
public:
    using Derive::Derive;
    double PenWidth = 0;
    TColor PenColor = 0;
    TPenStyle PenStyle = psSolid;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    TElement* CreateEnvelope() override;
    static void Publish(TPublisher<TDrawRectangle>& p);
};

class TText : public Derive<TText, TRectEntity> {
public:
    using Derive::Derive;
    std::string Text;
    double Orientation = 0;
    TColor Color = 0;
    std::string FontName;
    TFontStyles FontStyle;
    std::uint8_t Charset = 0;
    // Only re-anchors the reference point: the height is set to its present value.
    void UpdateBounds() override;
    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    TElement* CreateEnvelope() override;
    static void Publish(TPublisher<TText>& p);
};

class TSelectedElement : public Derive<TSelectedElement, TRectEntity> {
public:
    using Derive::Derive;
    // Not owned; nil once that element is destroyed.
    TElement* GetSelected() const;
    void SetSelected(TElement* element);
    // '' when there is none or reading its name fails.
    std::string GetSelectName() const;
    static void Publish(TPublisher<TSelectedElement>& p);

private:
    std::int32_t selected_ = 0;
};

// A drawing surface in device pixels; resolutions in pixels per metre.
class T_Page : public Derive<T_Page, TOwnerElement> {
public:
    using Derive::Derive;
    std::uint32_t Reserved = 0;
    TColor Color = 0;
    double HRes = 0;
    double VRes = 0;
    TDeviceRect PageRect;
    TDeviceRect PrintRect;
    bool ClipToPrintRect = false;

    std::int32_t GetWidth() const;
    std::int32_t GetHeight() const;
    void SetColor(TColor c) { Color = c; }
    void SetPrintRect(const TDeviceRect& r) { PrintRect = r; }
    void SetPageRect(const TDeviceRect& r) { PageRect = r; }
    void SetResolution(double hRes, double vRes);
    void Assign(const T_Page& other);

    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    static void Publish(TPublisher<T_Page>& p);
};

// The map view: centre, scale (the denominator), rotation (radians clockwise) and the derived
// model units per device pixel. The page-dependent operations are the page projection's; here
// the setters only store and the extents are empty.
class TProjection : public Derive<TProjection, TOwnerElement> {
public:
    using Derive::Derive;
    double Angle = 0;
    double RotateCenter_X = 0;
    double RotateCenter_Y = 0;
    double Center_X = 0;
    double Center_Y = 0;
    double Scale = 0;
    double VirtualScale = 0;
    double FX = 0, FY = 0, FMax = 0;
    double OriginX = 0, OriginY = 0;

    virtual TModelRect GetPageExtent() { return {}; }
    virtual TModelRect GetVisibleExtent() { return {}; }
    virtual void SetCenter(double x, double y);
    virtual void SetCenter_X(double v) { SetCenter(v, Center_Y); }
    virtual void SetCenter_Y(double v) { SetCenter(Center_X, v); }
    virtual void SetScale(double v) { Scale = v; }
    virtual void ZoomToRect(double, double, double, double) {}
    virtual void SetPrintRectFromModel(double, double, double, double) {}

    bool IsOK() const;
    void SetAngle(double a);
    // A value of exactly 0 becomes 5000.
    double GetVirtualScale();
    // The angle and the rotation centre are not copied.
    void Assign(TProjection& other);

    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;
    static void Publish(TPublisher<TProjection>& p);
};

class TPageProjection : public Derive<TPageProjection, TProjection> {
public:
    using Derive::Derive;
    // Not owned; nil once the page is destroyed.
    T_Page* GetPage() const;
    void SetPage(T_Page* page);
    // Every change of centre, scale or page goes through here.
    void SetView(double centerX, double centerY, T_Page* page, double scale);

    double ModelX(double x) const { return x * FX + OriginX; }
    double ModelY(double y) const { return OriginY - y * FY; }
    void ModelPoint(double x, double y, double& mx, double& my) const;
    TModelRect ModelRect(const TDeviceRect& r) const;
    std::int32_t DeviceX(double x) const;
    std::int32_t DeviceY(double y) const;
    std::int32_t DeviceLengthX(double l) const;
    std::int32_t DeviceLengthY(double l) const;
    double ModelLength(double n) const { return n * FMax; }
    TDevicePoint DevicePoint(double x, double y) const;
    TDeviceRect DeviceRect(double x1, double y1, double x2, double y2) const;

    TModelRect GetPageExtent() override;
    TModelRect GetVisibleExtent() override;
    void SetCenter(double x, double y) override;
    void SetScale(double v) override;
    void ZoomToRect(double minX, double minY, double maxX, double maxY) override;
    void SetPrintRectFromModel(double minX, double minY, double maxX, double maxY) override;

    void ReadData(TValueReader& reader, TEntity* table) override;
    void WriteData(TValueWriter& writer) override;

private:
    std::int32_t page_ = 0;
};

// Registers the coordinate, extent, page and projection classes, once, in their fixed order.
void RegisterGraphicClasses();

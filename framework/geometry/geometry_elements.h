#pragma once
// Map geometry as model elements: points, texts, polylines, areas with holes, areas and lines
// made of several polylines, and strings that collect geometry. Vertices are T2DCoordinate
// children; the numeric work is plane.h's.
#include <cstdint>
#include <string>

#include "framework/geometry/graphic_elements.h"

class TQuiraMessage;
class THolesEntity;

// The code of the message that hands a geometry element a new one (Data) next to its
// sender.
constexpr int kGeometryMessage = 64;

class TGeometry : public Derive<TGeometry, TRectEntity> {
public:
    using Derive::Derive;
    // For lines the label angle.
    double Angle = 0;
    // Free for the owner's use.
    std::int32_t GIndex = 0;

    virtual void HandleGeometryMessage(TQuiraMessage* msg, bool& handled) {}
    // This element when it is hit, else nil.
    virtual TElement* FindAt(double x, double y, double tol);

    // The reference point lies nearer than abs(Tol).
    bool HitTest(double x, double y, double tol) override;
    void HandleMessage(TQuiraMessage*& msg, bool& handled) override;
    bool GetIsDone() const { return ID != -1; }
    void SetIsDone(bool done) { ID = done ? 0 : -1; }
    static void Publish(TPublisher<TGeometry>& p);
};

class TPointElement : public Derive<TPointElement, TGeometry> {
public:
    using Derive::Derive;
    // A point: the minimum is also the maximum.
    void SetMinX(double v) override;
    void SetMinY(double v) override;
};

class TTextElement : public Derive<TTextElement, TGeometry> {
public:
    using Derive::Derive;
    std::string Text;
    // Within the extent; Tol is not used.
    bool HitTest(double x, double y, double tol) override;
    static void Publish(TPublisher<TTextElement>& p);
};

class TPolyElement : public Derive<TPolyElement, TGeometry> {
public:
    using Derive::Derive;
    virtual int GetCoordsCount();
    // Nil past the end or for a child that is not a T2DCoordinate.
    virtual T2DCoordinate* GetCoordinate(int i);
    virtual double GetLength();
    // Signed: clockwise (Y up) positive. "GetCalculatedArea Error" with the sum so far when
    // the computation fails.
    virtual double GetArea();
    // Appends Part's vertices, last first when Forward is false.
    virtual void AddPart(TPolyElement* part, bool forward);

    double GetXAt(int i);
    double GetYAt(int i);
    T2DCoordinate* GetCoordinateDir(int i, bool forward);
    void GetPointDir(int i, bool forward, double& x, double& y);
    double GetLastLength();
    void PointAtLength(double dist, double& x, double& y, double& angle);
    void MidPoint(double& x, double& y, double& angle);
    // Re-anchors the reference point at the midpoint (the extent stays) and takes its angle.
    void RecalculateLabel();
    void SetRecalculateLabelProps(bool) { RecalculateLabel(); }
    static void Publish(TPublisher<TPolyElement>& p);

protected:
    // The ring's shoelace sum over GetCoordinate.
    double RingArea();
};

class TPolyLineElement : public Derive<TPolyLineElement, TPolyElement> {
public:
    using Derive::Derive;
    bool HitTest(double x, double y, double tol) override;
    bool IntersectsRect(double minX, double minY, double maxX, double maxY) override;
};

// The direction of each part of a composite line or area, one bit per part (set = forwards);
// a part beyond the string, or a negative index, is backwards.
class TLinesOrigines {
public:
    bool IsForward(int i) const;
    void SetForward(int i, bool flag);
    // Count is the number of parts.
    void RemoveDirection(int i, int count);
    void InsertDirection(int i, bool flag, int count);
    std::string Hex() const;
    // Pairs of hexadecimal digits; an odd last character is ignored.
    void SetHex(const std::string& hex);
    const std::string& Bits() const { return bits_; }

private:
    std::string bits_;
};

// The composite operations of lines and areas made of polylines.
class TPolyLineParts {
public:
    explicit TPolyLineParts(TPolyElement& owner) : owner_(owner) {}
    TLinesOrigines Origines;
    int CoordsCount();
    T2DCoordinate* Coordinate(int i);
    // Appends the part itself, growing the extent.
    void AddPart(TPolyElement* part, bool forward);
    void InsertPart(int i, TPolyElement* part, bool forward);
    void RemoveDirection(int i) { Origines.RemoveDirection(i, owner_.GetCount()); }
    void InsertDirection(int i, bool flag) { Origines.InsertDirection(i, flag, owner_.GetCount()); }
    // A polyline sender that is a part gets the new polyline (Data) beside it.
    void HandleGeometryMessage(TQuiraMessage* msg, bool& handled);

private:
    TPolyElement& owner_;
};

class TMultiPolyLineElement : public Derive<TMultiPolyLineElement, TPolyLineElement> {
public:
    TMultiPolyLineElement() = default;
    explicit TMultiPolyLineElement(TEnvelopeTag t) : Derive(t) {}
    TPolyLineParts Parts{*this};

    bool IsForward(int i) const { return Parts.Origines.IsForward(i); }
    void SetForward(int i, bool flag) { Parts.Origines.SetForward(i, flag); }
    void RemoveDirection(int i) { Parts.RemoveDirection(i); }
    void InsertDirection(int i, bool flag) { Parts.InsertDirection(i, flag); }
    void InsertPart(int i, TPolyElement* part, bool forward) { Parts.InsertPart(i, part, forward); }

    bool HitTest(double x, double y, double tol) override;
    void HandleGeometryMessage(TQuiraMessage* msg, bool& handled) override { Parts.HandleGeometryMessage(msg, handled); }
    TElement* FindAt(double x, double y, double tol) override;
    int GetCoordsCount() override { return Parts.CoordsCount(); }
    T2DCoordinate* GetCoordinate(int i) override { return Parts.Coordinate(i); }
    double GetLength() override;
    void AddPart(TPolyElement* part, bool forward) override { Parts.AddPart(part, forward); }
    void SetElementToRemove(TElement* element) override;
    static void Publish(TPublisher<TMultiPolyLineElement>& p);
};

class TAreaElement : public Derive<TAreaElement, TPolyElement> {
public:
    using Derive::Derive;
    ~TAreaElement() override;
    double SavedArea = 0;
    bool IsHole = false;
    std::uint8_t FixedAreaIndex = 0;
    double FixedArea = 0;

    virtual double GetFixedArea() { return FixedArea; }
    virtual std::uint8_t GetFixedAreaIndex() { return FixedAreaIndex; }
    virtual bool GetSameFAI() { return true; }
    virtual bool PointInRing(double x, double y);

    // Owned; nil until the first hole.
    THolesEntity* GetHoles() const;
    // Takes a THolesEntity (freeing the previous one) and makes this area its owner area.
    void SetHoles(TRectEntity* holes);
    TPolyElement* GetHoleOwnerArea();
    // The ring alone, also kept in SavedArea.
    double GetWholeArea();
    void AddHole(TAreaElement* hole);
    TAreaElement* HoleAt(double x, double y);
    bool ContainsAreaPoint(double x, double y);

    // The whole area minus every hole's.
    double GetArea() override;
    bool HitTest(double x, double y, double tol) override;
    void Mark() override;
    static void Publish(TPublisher<TAreaElement>& p);

private:
    std::int32_t holes_ = 0;
};

class TMultiAreaElement : public Derive<TMultiAreaElement, TAreaElement> {
public:
    using Derive::Derive;
    double GetFixedArea() override;
    std::uint8_t GetFixedAreaIndex() override;
    bool GetSameFAI() override;
    double GetArea() override;
    bool HitTest(double x, double y, double tol) override;
    TElement* FindAt(double x, double y, double tol) override;
};

class TPolyLineAreaElement : public Derive<TPolyLineAreaElement, TAreaElement> {
public:
    TPolyLineAreaElement() = default;
    explicit TPolyLineAreaElement(TEnvelopeTag t) : Derive(t) {}
    TPolyLineParts Parts{*this};

    bool IsForward(int i) const { return Parts.Origines.IsForward(i); }
    void SetForward(int i, bool flag) { Parts.Origines.SetForward(i, flag); }
    void RemoveDirection(int i) { Parts.RemoveDirection(i); }
    void InsertDirection(int i, bool flag) { Parts.InsertDirection(i, flag); }
    void InsertPart(int i, TPolyElement* part, bool forward) { Parts.InsertPart(i, part, forward); }
    // A new area with clones of the ring's vertices (each joining vertex once); the caller owns it.
    TAreaElement* ToAreaElement();
    // Also the fixed area and every polyline-area hole as a hole.
    TAreaElement* ToAreaWithHoles();

    void HandleGeometryMessage(TQuiraMessage* msg, bool& handled) override { Parts.HandleGeometryMessage(msg, handled); }
    int GetCoordsCount() override { return Parts.CoordsCount(); }
    T2DCoordinate* GetCoordinate(int i) override { return Parts.Coordinate(i); }
    void AddPart(TPolyElement* part, bool forward) override { Parts.AddPart(part, forward); }
    bool PointInRing(double x, double y) override;
    void SetElementToRemove(TElement* element) override;
    static void Publish(TPublisher<TPolyLineAreaElement>& p);
};

// The holes of an area.
class THolesEntity : public Derive<THolesEntity, TRectEntity> {
public:
    using Derive::Derive;
    // Not owned; nil once that area is destroyed.
    TAreaElement* GetOwnerArea() const;
    void SetOwnerArea(TAreaElement* area) { ownerArea_ = ReferenceNumberOf(area); }
    static void Publish(TPublisher<THolesEntity>& p);

private:
    std::int32_t ownerArea_ = 0;
};

// Collects the geometry that messages hand it.
class TGeometryString : public Derive<TGeometryString, TGeometry> {
public:
    using Derive::Derive;
    void HandleGeometryMessage(TQuiraMessage* msg, bool& handled) override;
};

class TPointString : public Derive<TPointString, TGeometryString> {
public:
    using Derive::Derive;
};
class TTextString : public Derive<TTextString, TGeometryString> {
public:
    using Derive::Derive;
};
class TPolyLineString : public Derive<TPolyLineString, TGeometryString> {
public:
    using Derive::Derive;
};
class TAreaString : public Derive<TAreaString, TGeometryString> {
public:
    using Derive::Derive;
};

// Registers the graphic classes and then the geometry classes, once, in their fixed order.
void RegisterGeometryClasses();

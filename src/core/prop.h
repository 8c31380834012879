#pragma once

#include <string_view>

#include "base/geometry.h"
#include "core/anim.h"

namespace xq {

/// Changes how the drawings that it is attached to (`DrawingBase::addProp`) are shown. Destroying it detaches
/// it from all of them. It follows animated values that it does not own, so declare those before it; a null
/// channel is not animated. `DrawingBase::addPropTranslate` and its kin make all of this in one call.
class PropBase {
public:
    PropBase(const PropBase&) = delete;
    PropBase& operator=(const PropBase&) = delete;
    virtual ~PropBase();

    int id() const { return m_propID; }
    void setDebugName(std::string_view name);

protected:
    explicit PropBase(int id) : m_propID(id) {}

private:
    int m_propID;
};

class PropTranslate : public PropBase {
public:
    PropTranslate(const AnimBase* x, const AnimBase* y);
};

class PropTranslateSolid : public PropBase {
public:
    PropTranslateSolid(double x, double y);
    void set(double x, double y);
};

class PropRotate : public PropBase {
public:
    explicit PropRotate(const AnimBase* degrees, Pivot pivot = {});
};

class PropRotateSolid : public PropBase {
public:
    explicit PropRotateSolid(double degrees, Pivot pivot = {});
    void set(double degrees);

private:
    Pivot m_pivot;
};

class PropScale : public PropBase {
public:
    PropScale(const AnimBase* x, const AnimBase* y, Pivot pivot = {});
};

class PropScaleSolid : public PropBase {
public:
    PropScaleSolid(double x, double y, Pivot pivot = {});
    void set(double x, double y);

private:
    Pivot m_pivot;
};

class PropColor : public PropBase {
public:
    PropColor(const AnimBase* red, const AnimBase* green, const AnimBase* blue);
};

class PropPointSize : public PropBase {
public:
    explicit PropPointSize(const AnimBase* size);
};

class PropLineWidth : public PropBase {
public:
    explicit PropLineWidth(const AnimBase* width);
};

/// 1 is opaque and 0 invisible.
class PropTransparency : public PropBase {
public:
    explicit PropTransparency(const AnimBase* alpha);
};

/// Which of an image's pictures shows, counted from 0.
class PropImageIndex : public PropBase {
public:
    explicit PropImageIndex(const AnimBase* index);
};

/// In the parent's coordinates. A null channel takes its value from the drawing's own rectangle.
class PropClip : public PropBase {
public:
    PropClip(const AnimBase* x, const AnimBase* y, const AnimBase* width, const AnimBase* height);
};

}  // namespace xq

// Runtime classes: names, schema numbers and bases, and creation by class for creatable ones only.

#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Has a name and a base at run time but cannot be created by class: CreateObject gives null for
// it.
class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    // A value that only the constructor sets, so reading 7 later proves that creation by class ran
    // it.
    int m_nRadius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape
{
    DECLARE_SERIAL(CSquare)
};
// The 3 is the schema number stored in the runtime class. Classes without serial support carry
// 0xFFFF, and a serial class is creatable as well.
IMPLEMENT_SERIAL(CSquare, CShape, 3)

TEST(RuntimeClass, CreatableClassesMakeFreshObjectsOfTheirOwnKind)
{
    struct Case
    {
        const CRuntimeClass* cls;
        const char* name;
        UINT schema;
        bool creatable;
    } cases[] = {{RUNTIME_CLASS(CShape), "CShape", 0xFFFF, false},
                 {RUNTIME_CLASS(CCircle), "CCircle", 0xFFFF, true},
                 {RUNTIME_CLASS(CSquare), "CSquare", 3, true},
                 {RUNTIME_CLASS(CObject), "CObject", 0xFFFF, false}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        EXPECT_EQ(c.cls->m_wSchema, c.schema) << c.name;
        // The caller owns the new object. A null result is valid here and is compared with the
        // creatable column.
        std::unique_ptr<CObject> made(c.cls->CreateObject());
        ASSERT_EQ(made != nullptr, c.creatable) << c.name;
        if (made) {
            // Compares the exact class, where IsKindOf below also accepts bases.
            EXPECT_EQ(made->GetRuntimeClass(), c.cls) << c.name;
            EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape))) << c.name;
        }
    }
    std::unique_ptr<CObject> circle(RUNTIME_CLASS(CCircle)->CreateObject());
    EXPECT_EQ(static_cast<CCircle*>(circle.get())->m_nRadius, 7) << "made by its constructor";
}

} // namespace

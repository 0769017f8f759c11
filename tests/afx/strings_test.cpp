// CString and CRect: the members the program relies on, at their edges.

#include "afx/cstring.h"
#include "afx/geometry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CStringTest, SlicesClampToTheString)
{
    CString s("markup");
    // A negative count gives an empty string and one that is too large stops at the end. A
    // negative start moves to 0 with the count kept, so Mid(-3, 2) is "ma".
    struct Case
    {
        CString got;
        const char* want;
    } cases[] = {{s.Left(3), "mar"},      {s.Left(-1), ""}, {s.Left(99), "markup"}, {s.Mid(2), "rkup"},
                 {s.Mid(2, 2), "rk"},     {s.Mid(9), ""},   {s.Mid(-3, 2), "ma"},   {s.Right(2), "up"},
                 {s.Right(99), "markup"}, {s.Right(0), ""}};
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CStringTest, FindFormatCompareAndBuffers)
{
    CString s("a<b>c<b>");
    EXPECT_EQ(s.Find("<b>"), 1);
    // The search starts past the match at 1, and the result still counts from the beginning of the
    // string.
    EXPECT_EQ(s.Find("<b>", 2), 5);
    EXPECT_EQ(s.Find('z'), -1);
    EXPECT_EQ(s.Find('c', 99), -1);
    CString f;
    f.Format("%d-%s-%02x", 42, "x", 10);
    EXPECT_EQ(f, "42-x-0a");
    EXPECT_EQ(CString("Abc").CompareNoCase("aBC"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
    CString b("old");
    // GetBuffer gives writable room for 16 characters. ReleaseBuffer then takes the new length
    // from the terminating zero, here 8, so it must come before any other use of the string.
    char* p = b.GetBuffer(16);
    std::strcpy(p, "new text");
    b.ReleaseBuffer();
    EXPECT_EQ(b.GetLength(), 8);
    EXPECT_EQ(b, "new text");
    b += '!';
    b += " more";
    EXPECT_EQ(b, "new text! more");
    b.Empty();
    EXPECT_TRUE(b.IsEmpty());
    CString fromNull(static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromNull.IsEmpty());
}

TEST(CRectTest, SizesAndAdjustments)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    r.DeflateRect(5, 10);
    EXPECT_EQ(r, CRect(15, 30, 105, 60));
    r.OffsetRect(1, 2);
    EXPECT_EQ(r.TopLeft(), CPoint(16, 32));
    EXPECT_TRUE(r.PtInRect(CPoint(16, 32)));
    // After the offset the rectangle is (16, 32, 106, 62); its left and top edges belong to it,
    // its right and bottom edges do not.
    EXPECT_FALSE(r.PtInRect(CPoint(106, 32)));
    CPoint packed(DWORD(0xFFFE0003));
    // The low word is x and the high word is y, both read as signed, so 0xFFFE becomes -2.
    EXPECT_EQ(packed, CPoint(3, -2));
}

} // namespace

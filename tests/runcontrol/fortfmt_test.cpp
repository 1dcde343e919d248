/*
 * Compares number and text formatting with the fields that Fortran's F, E, D, G, I, A and X
 * descriptors give. The fmt functions return one field, while the put functions append a field to
 * a record, so the record test also checks that fields join without gaps. The tables concentrate
 * on rounding, on fields too narrow for their value and on signed zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runcontrol/fortfmt.h"

using namespace vado;

// Expected fields as gfortran 12 prints them.
TEST(FortranFormat, FixedPoint) {
  // `w` is the field width and `d` the number of decimals. A width of 0 asks for the narrowest
  // field that holds the value.
  struct Case { double x; int w, d; const char* want; };
  // Rounding works on the exact binary value, and only true ties go to the even digit: 0.125 gives
  // 0.12 and 0.375 gives 0.38. When the field is one column short the zero before the point is
  // dropped, so -0.5 in F4.2 is -.50; in F3.2 even that does not fit and the field fills with
  // asterisks. A negative value that rounds to zero keeps its minus sign.
  const Case cases[] = {
      {0.125, 5, 2, " 0.12"},        // an exact tie rounds to even
      {0.001, 7, 6, ".001000"},      // no room for the leading zero
      {123456, 5, 1, "*****"},
      {-0.001, 5, 2, "-0.00"},
      {-0.001, 4, 2, "-.00"},
      {0.001, 3, 2, ".00"},
      {-0.5, 4, 2, "-.50"},
      {-0.5, 3, 2, "***"},
      {2.5, 6, 0, "    2."},
      {0.4, 6, 0, "    0."},
      {-0.4, 6, 0, "   -0."},
      {0.4, 1, 0, "*"},
      {-1e10, 11, 3, "***********"},
      {1e300, 8, 2, "********"},
      {-0.0, 8, 3, "  -0.000"},
      {2.5e-5, 10, 4, "    0.0000"},
      {0.05, 6, 1, "   0.1"},      // 0.05 lies above its decimal
      {0.25, 6, 1, "   0.2"},
      {0.35, 6, 1, "   0.3"},      // 0.35 lies below its decimal
      {0.0025, 10, 3, "     0.003"},
      {-1.5, 0, 3, "-1.500"},
      {0.5, 0, 3, ".500"},
      {-999999.999, 11, 3, "-999999.999"},
      {0.375, 5, 2, " 0.38"},        // ties to even, up and down
      {0.625, 5, 2, " 0.62"},
      {-0.0625, 5, 3, "-.062"},
      {-0.0625, 4, 3, "****"},
      {3.5, 4, 0, "  4."},
      {0.5, 4, 0, "  0."},
      {4503599627370495.5, 18, 0, " 4503599627370496."},
      {2.675, 5, 2, " 2.67"},        // lies below its decimal
      {0.0015, 6, 3, " 0.002"},      // lies above it
      {1.5e-5, 8, 5, " 0.00002"},
      {99.95, 5, 1, "100.0"},        // rounding carries into a new digit
      {99.95, 4, 1, "****"},
      {-4.9406564584124654e-324, 8, 3, "  -0.000"},
      {9007199254740992.0, 20, 1, "  9007199254740992.0"},
      {1e17, 22, 2, " 100000000000000000.00"},
      {1.0 / 3.0, 23, 20, " 0.33333333333333331483"},  // all digits of the binary value
      {0.1, 30, 27, " 0.100000000000000005551115123"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmtF(c.x, c.w, c.d), c.want) << c.x << " F" << c.w << "." << c.d;
}

TEST(FortranFormat, ExponentForms) {
  // `e` is the number of exponent digits, with 0 for the default form, and `letter` is the E or D
  // printed before the exponent.
  struct Case { double x; int w, d, e; char letter; const char* want; };
  // The mantissa lies between 0.1 and 1, so 12.5 becomes 0.1250E+02. An exponent of three digits
  // pushes out the letter in the default form: 1e100 becomes 0.100+101. Rounding may carry into
  // the exponent: 9.996 with two decimals becomes 1.00 times ten and is written 0.10E+02.
  const Case cases[] = {
      {12.5, 12, 4, 0, 'E', "  0.1250E+02"},
      {-60, 10, 4, 0, 'D', "-.6000D+02"},
      {15, 10, 4, 0, 'D', "0.1500D+02"},
      {1e100, 10, 3, 0, 'E', " 0.100+101"},
      {1e-100, 10, 3, 0, 'E', " 0.100E-99"},
      {0, 10, 3, 0, 'E', " 0.000E+00"},
      {-1, 8, 3, 0, 'E', "********"},
      {-1, 9, 3, 0, 'E', "-.100E+01"},
      {12.5, 12, 4, 3, 'E', " 0.1250E+002"},
      {-0.0, 12, 4, 0, 'E', " -0.0000E+00"},
      {9.996, 9, 2, 0, 'E', " 0.10E+02"},
      {0.0996, 9, 2, 0, 'E', " 0.10E+00"},
      {9.9996e99, 10, 3, 0, 'E', " 0.100+101"},
      {1e-310, 10, 3, 0, 'E', " 0.100-309"},
      {1e10, 8, 1, 1, 'E', "********"},
      {1e-99, 11, 3, 0, 'E', "  0.100E-98"},
      {1e200, 12, 4, 0, 'D', "  0.1000+201"},
      {2.5e-5, 12, 4, 0, 'E', "  0.2500E-04"},
      {-1e10, 11, 4, 0, 'E', "-0.1000E+11"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fmtE(c.x, c.w, c.d, c.e, c.letter), c.want) << c.x << " " << c.letter << c.w << "." << c.d;
  }
}

TEST(FortranFormat, GeneralForm) {
  struct Case { double x; int w, d; const char* want; };
  // Values that round to at least 0.1 and below 10 to the power `d` print in fixed form with `d`
  // significant digits and four blanks in place of the exponent; other nonzero values take the E
  // form. The choice is made after rounding: with d = 4, 9999.4 prints as 9999. but 9999.5 becomes
  // 0.1000E+05.
  const Case cases[] = {
      {0, 12, 4, "   0.000    "},
      {-0.0, 12, 4, "  -0.000    "},
      {0.05, 12, 4, "  0.5000E-01"},
      {0.1, 12, 4, "  0.1000    "},
      {9999.5, 12, 4, "  0.1000E+05"},
      {9999.4, 12, 4, "   9999.    "},
      {12345.0, 12, 4, "  0.1234E+05"},
      {-0.09996, 12, 4, " -0.9996E-01"},
      {0.099996, 12, 4, "  0.1000    "},
      {1e-5, 12, 4, "  0.1000E-04"},
      {0.5, 12, 4, "  0.5000    "},
      {1.5, 12, 4, "   1.500    "},
      {1.5, 8, 3, "1.50    "},
      {1234.5, 8, 3, ".123E+04"},
      {-12.5, 8, 3, "********"},
      {3.0, 5, 1, "*****"},
      {100, 10, 3, "  100.    "},
      {999.6, 10, 3, " 0.100E+04"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmtG(c.x, c.w, c.d), c.want) << c.x << " G" << c.w << "." << c.d;
}

TEST(FortranFormat, IntegersTextsAndSpecialValues) {
  EXPECT_EQ(fmtI(3, 3, 2), " 03");
  EXPECT_EQ(fmtI(123, 5, 2), "  123");  // more digits than the minimum
  EXPECT_EQ(fmtI(-3, 3), " -3");
  EXPECT_EQ(fmtI(1234, 3), "***");
  // With a minimum of 0 digits the value zero prints as blanks.
  EXPECT_EQ(fmtI(0, 3, 0), "   ");
  EXPECT_EQ(fmtI(-5, 4, 3), "-005");
  // The minimum counts digits only, so two digits and the sign need three columns.
  EXPECT_EQ(fmtI(-5, 2, 2), "**");
  EXPECT_EQ(fmtI(0, 1), "0");
  EXPECT_EQ(fmtI(-42, 0), "-42");
  // The smallest int has no positive counterpart in int, so its digits cannot be had by simply
  // negating it.
  EXPECT_EQ(fmtI(std::numeric_limits<int>::min(), 5), "*****");
  EXPECT_EQ(fmtI(3, 10), "         3");
  // Fields appended to a record, narrow and wider than sixteen columns.
  std::string row = "x";
  putF(row, -1.25, 7, 2);
  putI(row, 42, 3, 3);
  // Eighteen digits and the sign take 19 of the 20 columns, which leaves one blank in front.
  putI(row, -7, 20, 18);
  putF(row, 0.5, 17, 1);
  putI(row, 5, 17);
  EXPECT_EQ(row, "x  -1.25042 -000000000000000007              0.5                5");
  std::string s;
  putA(s, "ab", 5);
  putX(s, 2);
  // A text longer than its field keeps its leftmost characters, while a shorter one, as above, is
  // set to the right.
  putA(s, "abcdef", 2);
  putA(s, "xyz");
  EXPECT_EQ(s, "   ab  abxyz");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fmtF(nan, 8, 3), "     NaN");
  EXPECT_EQ(fmtF(inf, 8, 3), "Infinity");
  // Infinity with its sign needs nine columns, so at eight the short form is used. Without a sign
  // the full word just fits.
  EXPECT_EQ(fmtF(-inf, 8, 3), "    -Inf");
  EXPECT_EQ(fmtF(inf, 3, 0), "Inf");
  EXPECT_EQ(fmtE(nan, 12, 4), "         NaN");
  EXPECT_EQ(fmtE(inf, 10, 3), "  Infinity");
}

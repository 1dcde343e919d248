// The drainage routines in the soil module's time step.
#include <gtest/gtest.h>

#include "drainage_run.h"
#include "soil/field.h"

using namespace vado;

// A column without groundwater drains nothing, and its surface water system
// receives nothing either, whatever drainage flux an earlier step left.
TEST(DrainageInTheSoilStep, NoGroundwaterNoDrainageIntoTheSurfaceWater) {
  drainagetest::System sys(drainagetest::fixture("PRIMARY.DRE"));
  fieldtest::Field f(10, 10.0, 6);
  f.s.runset.SWDRA = 2;
  f.soil.drs.dre = sys.dre;
  f.soil.dra = sys.dra;
  f.s.WLS = sys.WLS;
  f.s.RSRO = sys.RSRO;
  f.soil.bal.WSTINI = sys.WSTINI;
  f.hydrostatic(-500.0);
  f.soil.dra.QDRD = 0.7;  // left by a step that had groundwater
  f.weather(0.1, 0.0);
  f.day();
  ASSERT_GT(f.s.nodes.GWL, 998.0);
  EXPECT_EQ(f.soil.bal.CQDRD, 0.0);
  EXPECT_EQ(f.soil.bal.CQD[1] + f.soil.bal.CQD[2], 0.0);
  // The given level of the day: supplied or let out, the balance closes.
  const BALTOT& b = f.soil.bal;
  EXPECT_NEAR(f.soil.dra.WST - b.WSTINI, b.CRUNO + b.CQSUPP - b.CQOUT, 1e-12);
}

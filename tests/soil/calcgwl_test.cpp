#include <gtest/gtest.h>

#include <vector>

#include "soil/calcgwl.h"
#include "soiltest.h"

using namespace vado;

namespace {

// Five compartments of 2 cm: node centres at -1, -3, -5, -7, -9 cm.
struct Profile {
  explicit Profile(const std::vector<double>& h, double pond = 0) {
    p.NUMNOD = static_cast<int>(h.size());
    for (int i = 1; i <= p.NUMNOD; ++i) {
      p.DZ[i] = 2;
      nodes.Z[i] = -2.0 * i + 1;
      nodes.H[i] = h[i - 1];
    }
    nodes.POND = pond;
  }
  PROFIL p;
  NODES nodes;
  SoilState soil;
};

}  // namespace

TEST(Calcgwl, LevelAndPerchedZones) {
  struct Case {
    std::vector<double> h;
    double pond;
    double gwl;
    int nodgwl, flperch, nodperch;
  };
  const Case cases[] = {
      // Water table between nodes 3 and 4, where the head is linearly 0.
      {{-30, -20, -10, 1, 3}, 0, -7 + 2.0 / 11, 3, 0, -1},
      // Bottom node at exactly 0 is saturated; a head of 0 higher up starts no zone.
      {{-10, -5, -2, -1, 0}, 0, -9, 4, 0, -1},
      {{-5, -5, 0, -1, -1}, 0, 999, 6, 0, -1},
      // Unsaturated bottom node: no level, whatever lies above; the perched
      // zone of nodes 3 and 4 lies under node 2.
      {{-10, -5, 5, 5, -1}, 0, 999, 6, 1, 2},
      // Saturated down from the surface above unsaturated soil.
      {{1, 1, -5, -3, -1}, 0, 999, 6, 1, 0},
      // Of two perched zones only the lowest is found.
      {{-5, 1, -5, 1, -1}, 0, 999, 6, 1, 3},
      // A perched zone above the water table.
      {{-5, 1, -5, 1, 3}, 0, -7 + 1.0 / 3, 3, 1, 1},
      // Saturated throughout: the level from the top node, above the surface
      // when its head exceeds its depth; with ponding the ponding depth.
      {{0.5, 2.5, 4.5, 6.5, 8.5}, 0, -0.5, 1, 0, -1},
      {{3, 5, 7, 9, 11}, 0.99e-8, 2, 1, 0, -1},
      {{3, 5, 7, 9, 11}, 1e-8, 1e-8, 1, 0, -1},
      {{3, 5, 7, 9, 11}, 2.5, 2.5, 1, 0, -1},
  };
  for (const Case& c : cases) {
    Profile prof(c.h, c.pond);
    prof.soil.NODPERCH = -1;  // set only when a zone is found
    CALCGWL(prof.p, 0, prof.nodes, prof.soil);
    std::string which = testing::PrintToString(c.h) + " pond " + std::to_string(c.pond);
    EXPECT_DOUBLE_EQ(prof.nodes.GWL, c.gwl) << which;
    EXPECT_EQ(prof.soil.NODGWL, c.nodgwl) << which;
    EXPECT_EQ(prof.soil.FLPERCH, c.flperch) << which;
    EXPECT_EQ(prof.soil.NODPERCH, c.nodperch) << which;
  }
}

TEST(Calcgwl, BottomOptionsWithoutALevelInTheColumn) {
  const std::vector<double> dry = {-10, -10, -10, -10, -10};
  // Option 1: the level of the table at the time of the step.
  Profile prof(dry);
  prof.soil.bbc.SWBOTB = 1;
  const double tab[] = {1, -50, 11, -150};
  for (int k = 0; k < 4; ++k) prof.soil.bbc.GWLTAB[k + 1] = tab[k];
  prof.soil.bbc.NGWLTAB = 4;
  CALCGWL(prof.p, 6.0, prof.nodes, prof.soil);
  EXPECT_DOUBLE_EQ(prof.nodes.GWL, -100);
  EXPECT_EQ(prof.soil.NODGWL, 6);

  // Options 3 and 4 need a level; the others go on without one.
  for (int option = 2; option <= 8; ++option) {
    TempDir dir;
    Profile p(dry);
    p.soil.bbc.SWBOTB = option;
    auto o = soiltest::runReader(dir, [&] { CALCGWL(p.p, 0, p.nodes, p.soil); });
    bool stops = option == 3 || option == 4;
    EXPECT_EQ(o.code != 0, stops) << option;
    EXPECT_EQ(o.console, stops ? "Groundwater table below lower boundary\n" : "") << option;
    EXPECT_EQ(o.log, "") << option;

    Profile wet({-10, -5, 1, 3, 5});
    wet.soil.bbc.SWBOTB = option;
    EXPECT_EQ(soiltest::runReader(dir, [&] { CALCGWL(wet.p, 0, wet.nodes, wet.soil); }).code, 0);
  }
}

#pragma once

#include "runcontrol/farray.h"
#include "runcontrol/profil.h"
#include "soil/hydpar.h"
#include "soil/nodes.h"

namespace vado {

// The soil hydraulic functions at node i, for a closed-form layer with the
// node's own theta_r, theta_s and alpha (hysteresis and the mobile fraction
// change them), or for a tabulated layer. Heads in cm, conductivities in cm/d.

// Water content at head h.
double THENODE(int i, double h, const NODES& nodes, const HYDPAR& hyd);

// Head at water content theta; at saturation the head that is hydrostatic
// with the node above (for node 1: its depth below the surface).
double PRHNODE(int i, double theta, const NODES& nodes, const HYDPAR& hyd);

// Conductivity at water content theta. With preferential flow (SWMOBI 1) the
// unsaturated range is multiplied by the node's mobile fraction FMOB.
double HCONODE(int i, double theta, const NODES& nodes, const HYDPAR& hyd, int SWMOBI,
               const Arr<double, MACP>& FMOB);

// Differential moisture capacity d(theta)/dh at head h, 1/cm. With
// preferential flow it includes the change of the mobile fraction.
double DMCNODE(int i, double h, const NODES& nodes, const HYDPAR& hyd, const PROFIL& profil,
               const Arr<double, MAHO>& FMSLOP);

// THENODE and DMCNODE at the same head, stored into THETA(i) and `capacity`:
// the solver updates both for every node after every solve, and for a
// closed-form layer without preferential flow one evaluation of the power
// terms serves both.
void THEDMCNODE(int i, double h, NODES& nodes, const HYDPAR& hyd, const PROFIL& profil,
                const Arr<double, MAHO>& FMSLOP, double& capacity);

// Relative saturation (1 + |alpha h|^n)^-m of the closed form, and its
// conductivity Ks Se^lambda (1 - (1 - Se^(1/m))^m)^2 at a relative saturation
// Se between 0 and 1, as the node functions evaluate them.
double closedSaturation(double h, double alpha, double n, double m);
double closedConductivity(double se, double ks, double lambda, double m);

// How many nodes the column functions below and the head solver evaluate at
// a time: two on every x86-64 processor (BASE), four on one with AVX2 and its
// fused multiply-add (AVX2). Both give the same bits, those of the one-node
// functions. fastestPath() is the best the processor has, or BASE once
// limitNodePath(BASE) was called, so that a run can be compared on both.
enum class NodePath { BASE, AVX2 };
bool pathAvailable(NodePath path);
NodePath fastestPath();
void limitNodePath(NodePath most);

// F(args...) compiled once for every x86-64 processor and once for those with
// AVX2 and FMA, F inlined into both (the arithmetic the same, the
// instructions of the processor): onPath<F>(path, ...) takes the compilation
// for `path` if the processor has it.
template <auto F, class... Args>
auto onBase(Args... args) {
  return F(args...);
}
template <auto F, class... Args>
[[gnu::target("avx2,fma")]] auto onAvx2(Args... args) {
  return F(args...);
}
template <auto F, class... Args>
auto onPath(NodePath path, Args... args) {
  if (path == NodePath::AVX2 && pathAvailable(path)) return onAvx2<F>(args...);
  return onBase<F>(args...);
}

// What the column functions below keep of a closed-form column: each node's
// layer coefficients (n, m, Ks, lambda, KSAT, KSAT99), which closedColumn
// sets once the layers' functions are read, and the terms of the closed form
// at each node's latest head that its conductivity at the same state takes
// again: with x = alpha |h|, XN = x^n, LXN = log XN and L1 = log(1 + XN).
struct CLOSEDCOLUMN {
  Arr<double, MACP> N, M, KS, LAMBDA, KSAT, KSAT99;
  Arr<double, MACP> XN, LXN, L1;
};

// The layer coefficients of the closed-form nodes among 1..n into COLUMN.
void closedColumn(int n, const NODES& nodes, const HYDPAR& hyd, CLOSEDCOLUMN& column);

// THEDMCNODE for nodes 1..n, all of closed-form layers, without preferential
// flow: THETA(i) and CAPNOD(i) at the heads H(i), and the terms of COLUMN.
void THEDMCNODES(int n, NODES& nodes, CLOSEDCOLUMN& column, Arr<double, MACP>& CAPNOD,
                 NodePath path = fastestPath());

// HCONODE for nodes 1..n under the same conditions, KNODE(i) at THETA(i),
// with THETA and COLUMN as the latest THEDMCNODES left them: the function of
// HCONODE, evaluated from the logarithmic terms with two logarithms or
// exponentials fewer, so equal to it to round-off.
void HCONODES(int n, const NODES& nodes, const CLOSEDCOLUMN& column, Arr<double, MACP>& KNODE,
              NodePath path = fastestPath());

// Mobile fraction of layer L at head h: the line through (PF1, FM1) with
// slope FMSLOP over x = log10(-h) (0 above -1 cm), limited to 0.3 .. 1.
double mobileFraction(double h, int L, const PROFIL& profil, const Arr<double, MAHO>& FMSLOP);

}  // namespace vado

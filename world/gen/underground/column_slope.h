#pragma once
// How fast a libnoise Perlin module can change up one world column, worked
// out from the lattice gradients around that column instead of the worst
// gradient anywhere. The cave noises move far slower than the worst case
// almost everywhere, so this bound lets the cave phase stand a bound in for
// many more samples, and every cell comes out as the sample would make it.
#include <cstdint>

#include "world/gen/gen_noise.h"

class ColumnSlopeBound {
public:
    // Forgets the gradients kept so far (they stay valid for any chunk, but
    // the table is small and a fresh chunk mostly needs other corners). The
    // cells' corner blocks stay: each is checked against its whole key.
    void clear();

    // An upper bound of |dv/dY| for v(Y) = m.GetValue(X, Y, Z) over Y in
    // [ylo, yhi], in the module's input units, with a margin for rounding.
    // Falls back to perlinSlopeBound (the whole-noise bound) where the
    // column lies beyond the range the lattice arithmetic is exact in, or
    // the module blends with another curve than the standard one.
    double slope(const noise::module::Perlin& m, double X, double Z, double ylo, double yhi);

    // How far value() may lie from what the module itself returns: both
    // blend the same gradients by the same curves and differ only in
    // rounding, some 1e-14 on values of order one.
    static constexpr double VALUE_MARGIN = 1e-9;
    static constexpr int MAX_OCTAVES = 8;

    // One column of a module, X and Z fixed: each octave's lattice column,
    // its weights across, and the blends of the lattice cells asked for so
    // far, kept so the slope and the values up one column blend each cell once.
    struct Column {
        // The lower and upper corner planes of lattice cell cy, blended across.
        struct Cell {
            int cy;
            double a0, ay, b0, by;
        };
        static constexpr int CELLS = 4;  // cave bands span one to three cells an octave; more blend again
        struct Octave {
            int seed = 0, x0 = 0, z0 = 0;
            double fx = 0.0, fz = 0.0, wx[2] = {0.0, 0.0}, wz[2] = {0.0, 0.0};
            int cellCount = 0, lastCell = 0;
            Cell cells[CELLS];
        };
        const noise::module::Perlin* m = nullptr;
        double X = 0.0, Z = 0.0;
        bool usable = false;
        Octave oct[MAX_OCTAVES];
    };
    void beginColumn(const noise::module::Perlin& m, double X, double Z, Column& c);
    // m.GetValue(X, Y, Z) for the column's X and Z to within VALUE_MARGIN,
    // from the lattice gradients; NaN where slope() would fall back (the
    // caller then asks the module itself).
    double value(Column& c, double Y);
    // slope(m, X, Z, ylo, yhi) for the begun column's module, X and Z, the
    // same bits, sharing the column's blended cells with value().
    double slope(Column& c, double ylo, double yhi);

private:
    struct Entry {
        uint32_t stamp = 0;
        int seed = 0, ix = 0, iy = 0, iz = 0;
        double g[3] = {0.0, 0.0, 0.0};
    };
    static constexpr int SLOTS = 1024;  // a power of two
    Entry table_[SLOTS];
    uint32_t stamp_ = 1;

    // The eight corner gradients of one lattice cell, [i][k][upper] as
    // blendCell reads them. Neighbouring columns of a chunk mostly share
    // their cells, so each is found with one key compare; gradients never
    // change, so a block stays good for any chunk.
    struct CellCorners {
        bool filled = false;
        int seed = 0, x0 = 0, z0 = 0, cy = 0;
        double g[2][2][2][3] = {};
    };
    static constexpr int CORNER_SLOTS = 64;  // a power of two
    CellCorners corners_[CORNER_SLOTS];
    const CellCorners& cornersOf(int seed, int x0, int z0, int cy);

    // The gradient (times libnoise's 2.12 scale) of lattice corner (ix, iy, iz) for `seed`.
    const double* gradient(int seed, int ix, int iy, int iz);
    // The octave's lower and upper corner planes at lattice height cy, blended across.
    Column::Cell blendCell(const Column::Octave& o, int cy);
    // The same, blended once per octave and kept.
    const Column::Cell& cellOf(Column::Octave& o, int cy);
};

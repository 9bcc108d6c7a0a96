#pragma once

#include <cstdint>

namespace vosk {

// The samples of a row that fall inside a picture: the row's samples I (0 <= I < Count) lie at
// (U + I Du, V + I Dv), in fixed point, and a picture of WFix x HFix holds those with
// 0 <= u < WFix and 0 <= v < HFix. The coordinates step linearly, so the samples inside form one
// run, and it is found exactly in the values the samples use, before any is read: the loops then
// test no sample on its own, and none of them reads outside the picture.
//
// Without dividing, which would cost as much as a particle's row: the run is guessed in doubles
// from reciprocals made once, two samples wider each side than it can be, and its ends are then
// brought in to the first and last samples inside, each tested exactly.
class TInsideRun {
public:
    TInsideRun(int64_t wFix, int64_t hFix, int64_t du, int64_t dv);

    // The run [First, Last) of the row from (U, V); empty (First == Last) when none is inside.
    void Find(int64_t u, int64_t v, int count, int& first, int& last) const;

private:
    bool Inside(int64_t u, int64_t v, int i) const;

    int64_t m_wFix, m_hFix, m_du, m_dv;
    double m_perU, m_perV; // 1 / Du, 1 / Dv, or 0
};

} // namespace vosk

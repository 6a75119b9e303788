#pragma once

// The choice of the set of cards shown: 0 all cards, 1 marked, 2 last search,
// 3 to 5 baskets 1 to 3. The same set again does nothing, except the marked
// set, which is read again.
void MA_MODE_Click(int index);

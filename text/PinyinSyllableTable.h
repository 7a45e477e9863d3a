#pragma once
// Pinyin syllables of the GB2312 Chinese characters by row/cell code
// (row x 100 + cell): ranges for level 1 (rows 16-55, filed by reading),
// one slot per code for level 2 (rows 56-87, filed by radical).
namespace PinyinSyllableTable {

struct Level1Entry {
    const char* syllable;  // UTF-8
    int first;             // first code of the range
};

extern const Level1Entry kLevel1[];
extern const int kLevel1Count;
extern const int kLevel1End;
// Codes inside the level-1 ranges without a syllable.
extern const int kLevel1Gaps[];
extern const int kLevel1GapCount;
// Characters on gap codes, with their own syllable.
extern const Level1Entry kLevel1GapCharacters[];
extern const int kLevel1GapCharacterCount;

const int kLevel2First = 5601;
const int kLevel2Last = 8794;
const int kLevel2Size = kLevel2Last - kLevel2First + 1;
extern const char* const kLevel2[kLevel2Size];

} // namespace PinyinSyllableTable

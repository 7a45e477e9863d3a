#!/usr/bin/env python3
"""Generates the pinyin reading tables of the library.

Inputs (Debian packages):
  golang-github-mozillazg-go-pinyin-dev  pinyin_dict.go  (MIT licence)
  unicode-data                            Unihan_Readings.txt.bz2 (Unicode licence)

Outputs:
  common/Hanz2PinyTable.cpp   readings with tone digits of U+4E00..U+9FA5
  text/PinyinSyllableTable.cpp  syllables of the GB2312 characters

Rules of the reading table:
  * tone marks become a digit 1-4 at the end (5 for the neutral tone),
    "u:" stands for u with diaeresis and "e^" for e with circumflex;
  * the first reading of go-pinyin is kept; a later one only when Unihan
    (kMandarin, kXHC1983, kTGHZ2013, kHanyuPinlu) also gives it; six at most;
  * a few rows are fixed by hand (OVERRIDES).

Usage: tools/gen_pinyin_tables.py [repo root]
"""
import bz2
import os
import re
import sys
import unicodedata

GO_PINYIN = '/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go'
UNIHAN = '/usr/share/unicode/Unihan_Readings.txt.bz2'
FIRST, LAST = 0x4E00, 0x9FA5
MAX_READINGS = 6

OVERRIDES = {
    0x4E00: 'yi1',
    0x4E07: 'wan4 mo4',
    0x884C: 'xing2 hang2',
    0x4F1A: 'kuai4 hui4',
    0x957F: 'chang2 zhang3',
    0x5973: 'nu:3',
    0x6B38: 'e^1 e^2 e^3 e^4 ai3 ai4',
    0x9022: 'Pang2 feng2',
    0x4E06: '',
}

TONES = {'\u0304': '1', '\u0301': '2', '\u030C': '3', '\u0300': '4'}


def numbered(syllable):
    """'lǘ' -> 'lu:2', 'ê̄' -> 'e^1', 'ma' -> 'ma5'."""
    tone = '5'
    out = []
    for ch in unicodedata.normalize('NFD', syllable.strip()):
        if ch in TONES:
            tone = TONES[ch]
        elif ch == '\u0308':
            out.append(':')
        elif ch == '\u0302':
            out.append('^')
        else:
            out.append(ch)
    text = ''.join(out)
    if not re.fullmatch(r'[a-zA-Z:^]+', text):
        raise ValueError('odd syllable %r' % syllable)
    return text + tone


def read_go_pinyin(path):
    readings = {}
    pattern = re.compile(r'\s*0x([0-9A-Fa-f]+):\s*"([^"]*)",')
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = pattern.match(line)
            if m:
                cp = int(m.group(1), 16)
                if FIRST <= cp <= LAST:
                    readings[cp] = [numbered(s) for s in m.group(2).split(',') if s.strip()]
    return readings


def read_unihan(path):
    fields = {'kMandarin', 'kXHC1983', 'kTGHZ2013', 'kHanyuPinlu'}
    confirmed = {}
    with bz2.open(path, 'rt', encoding='utf-8') as f:
        for line in f:
            if not line.startswith('U+'):
                continue
            code, field, value = line.rstrip('\n').split('\t', 2)
            if field not in fields:
                continue
            cp = int(code[2:], 16)
            if not FIRST <= cp <= LAST:
                continue
            found = confirmed.setdefault(cp, set())
            for item in value.split():
                item = item.split(':', 1)[-1]          # drop "page.position:"
                item = re.sub(r'\(\d+\)$', '', item)  # drop "(frequency)"
                for syllable in item.split(','):
                    if syllable:
                        found.add(numbered(syllable))
    return confirmed


def reading_table():
    go = read_go_pinyin(GO_PINYIN)
    confirmed = read_unihan(UNIHAN)
    table = []
    for cp in range(FIRST, LAST + 1):
        if cp in OVERRIDES:
            table.append(OVERRIDES[cp])
            continue
        readings = go.get(cp, [])
        kept = readings[:1]
        for r in readings[1:]:
            if r in confirmed.get(cp, ()) and r not in kept and len(kept) < MAX_READINGS:
                kept.append(r)
        table.append(' '.join(kept))
    return table


MIT = """\
// The readings are derived from go-pinyin (pinyin_dict.go), under this licence:
//
//   Copyright (c) 2016 mozillazg
//
//   Permission is hereby granted, free of charge, to any person obtaining a
//   copy of this software and associated documentation files (the
//   "Software"), to deal in the Software without restriction, including
//   without limitation the rights to use, copy, modify, merge, publish,
//   distribute, sublicense, and/or sell copies of the Software, and to permit
//   persons to whom the Software is furnished to do so, subject to the
//   following conditions:
//
//   The above copyright notice and this permission notice shall be included
//   in all copies or substantial portions of the Software.
//
//   THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
//   OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
//   MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN
//   NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM,
//   DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR
//   OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE
//   USE OR OTHER DEALINGS IN THE SOFTWARE.
//
// Later readings are kept only where the Unihan database
// (Unihan_Readings.txt, Unicode 15.0.0) confirms them. This data is modified
// from the Unicode data files: tone marks are written as digits, readings are
// selected and a few rows are set by hand. Under this licence:
//
//   COPYRIGHT AND PERMISSION NOTICE
//
//   Copyright (c) 1991-2022 Unicode, Inc. All rights reserved.
//   Distributed under the Terms of Use in https://www.unicode.org/copyright.html.
//
//   Permission is hereby granted, free of charge, to any person obtaining a
//   copy of the Unicode data files and any associated documentation (the
//   "Data Files") or Unicode software and any associated documentation (the
//   "Software") to deal in the Data Files or Software without restriction,
//   including without limitation the rights to use, copy, modify, merge,
//   publish, distribute, and/or sell copies of the Data Files or Software,
//   and to permit persons to whom the Data Files or Software are furnished to
//   do so, provided that either (a) this copyright and permission notice
//   appear with all copies of the Data Files or Software, or (b) this
//   copyright and permission notice appear in associated Documentation.
//
//   THE DATA FILES AND SOFTWARE ARE PROVIDED "AS IS", WITHOUT WARRANTY OF ANY
//   KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
//   MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF
//   THIRD PARTY RIGHTS. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR HOLDERS
//   INCLUDED IN THIS NOTICE BE LIABLE FOR ANY CLAIM, OR ANY SPECIAL INDIRECT
//   OR CONSEQUENTIAL DAMAGES, OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF
//   USE, DATA OR PROFITS, WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR
//   OTHER TORTIOUS ACTION, ARISING OUT OF OR IN CONNECTION WITH THE USE OR
//   PERFORMANCE OF THE DATA FILES OR SOFTWARE.
//
//   Except as contained in this notice, the name of a copyright holder shall
//   not be used in advertising or otherwise to promote the sale, use or other
//   dealings in these Data Files or Software without prior written
//   authorization of the copyright holder.
"""

HEADER = '// Generated by tools/gen_pinyin_tables.py; do not edit.\n'


def write_reading_table(root, table):
    path = os.path.join(root, 'common', 'Hanz2PinyTable.cpp')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(HEADER + MIT + '\n#include "Hanz2Piny.h"\n\n')
        f.write('// Readings of U+4E00..U+9FA5, index = code point - U+4E00.\n')
        f.write('const char* const Hanz2Piny::pinyin_list_with_tone_[Hanz2Piny::kTableSize] = {\n')
        for i, text in enumerate(table):
            f.write('    "%s", // %04X\n' % (text, FIRST + i))
        f.write('};\n')


# ---- GB2312 syllables -------------------------------------------------------

LEVEL1 = """
A 1601, AI 1603, AN 1616, ANG 1625, AO 1628,
BA 1637, BAI 1655, BAN 1663, BANG 1678, BAO 1690, BEI 1713, BEN 1728, BENG 1732, BI 1739, BIAN 1762, BIAO 1774, BIE 1778, BIN 1782, BING 1788, BING 1801, BO 1803, BU 1822,
CA 1833, CAI 1834, CAN 1845, CANG 1852, CAO 1857, CE 1862, CENG 1867, CHA 1869, CHAI 1880, CHAN 1883, CHANG 1893, CHAO 1912, CHE 1921, CHEN 1927, CHENG 1937, CHI 1952, CHONG 1968, CHOU 1973, CHU 1985, CHUAI 2007, CHUAN 2008, CHUANG 2015, CHUI 2021, CHUN 2026, CHUO 2033, CI 2035, CONG 2047, CU 2054, CUAN 2058, CUI 2061, CUN 2069, CUO 2072,
DA 2078, DAI 2084, DAN 2102, DANG 2117, DAO 2122, DE 2134, DENG 2137, DI 2144, DIAN 2163, DIAO 2179, DIE 2188, DING 2201, DIU 2210, DONG 2211, DOU 2221, DU 2228, DUAN 2243, DUI 2249, DUN 2253, DUO 2262,
E 2274, EN 2287,
FA 2302, FAN 2310, FANG 2327, FEI 2338, FEN 2350, FENG 2365, FO 2380, FOU 2381, FU 2382,
GAI 2435, GAN 2441, GANG 2452, GAO 2461, GE 2471, GEI 2488, GEN 2489, GENG 2491, GONG 2504, GOU 2519, GU 2528, GUA 2546, GUAI 2552, GUAN 2555, GUANG 2566, GUI 2569, GUN 2585, GUO 2588,
HA 2594, HAI 2601, HAN 2608, HANG 2627, HAO 2630, HE 2639, HEI 2657, HEN 2659, HENG 2663, HONG 2668, HOU 2677, HU 2684, HUA 2708, HUAI 2717, HUAN 2722, HUANG 2736, HUI 2750, HUN 2771, HUO 2777,
JI 2787, JIA 2846, JIAN 2863, JIANG 2909, JIAO 2922, JIE 2950, JIN 2977, JING 3003, JIONG 3028, JIU 3030, JU 3047, JUAN 3072, JUE 3079, JUN 3089,
KA 3106, KAI 3110, KAN 3115, KANG 3121, KAO 3128, KE 3132, KEN 3147, KENG 3151, KONG 3153, KOU 3157, KU 3161, KUA 3168, KUAI 3173, KUAN 3177, KUANG 3179, KUI 3187, KUN 3204, KUO 3208,
LA 3212, LAI 3219, LAN 3222, LANG 3237, LAO 3244, LE 3253, LEI 3255, LENG 3266, LI 3269, LIA 3309, LIAN 3310, LIANG 3324, LIAO 3335, LIE 3348, LIN 3353, LING 3364, LIU 3379, LONG 3390, LOU 3405, LU 3411, LUAN 3445, LUE 3451, LUN 3453, LUO 3460,
MA 3472, MAI 3481, MAN 3487, MANG 3502, MAO 3508, ME 3520, MEI 3521, MEN 3537, MENG 3540, MI 3548, MIAN 3562, MIAO 3571, MIE 3579, MIN 3581, MING 3587, MIU 3593, MO 3594, MOU 3617, MU 3620,
NA 3635, NAI 3642, NAN 3647, NANG 3650, NAO 3651, NE 3656, NEI 3657, NEN 3659, NENG 3660, NI 3661, NIAN 3672, NIANG 3679, NIAO 3681, NIE 3683, NIN 3690, NING 3691, NIU 3703, NONG 3707, NU 3711, NUAN 3715, NUE 3716, NUO 3718,
O 3722, OU 3723,
PA 3730, PAI 3736, PAN 3742, PANG 3750, PAO 3755, PEI 3762, PEN 3771, PENG 3773, PI 3787, PIAN 3810, PIAO 3814, PIE 3818, PIN 3820, PING 3825, PO 3834, POU 3842, PU 3843,
QI 3858, QIA 3894, QIA 3901, QIAN 3903, QIANG 3925, QIAO 3933, QIE 3948, QIN 3953, QING 3964, QIONG 3977, QIU 3979, QU 3987, QUAN 4006, QUE 4017, QUN 4025,
RAN 4027, RANG 4031, RAO 4036, RE 4039, REN 4041, RENG 4051, RI 4053, RONG 4054, ROU 4064, RU 4067, RUAN 4077, RUI 4079, RUN 4082, RUO 4084,
SA 4086, SAI 4089, SAN 4093, SAN 4101, SANG 4103, SAO 4106, SE 4110, SEN 4113, SENG 4114, SHA 4115, SHAI 4124, SHAN 4126, SHANG 4142, SHAO 4150, SHE 4161, SHEN 4173, SHENG 4189, SHI 4206, SHOU 4253, SHU 4263, SHUA 4302, SHUAI 4304, SHUAN 4308, SHUANG 4310, SHUI 4313, SHUN 4317, SHUO 4321, SI 4325, SONG 4341, SOU 4349, SU 4353, SUAN 4365, SUI 4368, SUN 4379, SUO 4382,
TA 4390, TAI 4405, TAN 4414, TANG 4432, TAO 4445, TE 4456, TENG 4457, TI 4461, TIAN 4476, TIAO 4484, TIE 4489, TING 4492, TONG 4508, TOU 4521, TU 4525, TUAN 4536, TUI 4538, TUN 4544, TUO 4547,
WA 4558, WAI 4565, WAN 4567, WANG 4584, WEI 4594, WEN 4633, WENG 4643, WO 4646, WU 4655,
XI 4684, XIA 4725, XIAN 4738, XIANG 4764, XIAO 4784, XIE 4809, XIN 4829, XING 4839, XIONG 4854, XIU 4861, XU 4870, XUAN 4889, XUE 4905, XUN 4911,
YA 4925, YAN 4941, YANG 4974, YAO 4991, YE 5012, YI 5027, YIN 5080, YING 5102, YO 5120, YONG 5121, YOU 5136, YU 5156, YUAN 5207, YUE 5227, YUN 5237,
ZA 5249, ZAI 5252, ZAN 5259, ZANG 5263, ZAO 5266, ZE 5280, ZEI 5284, ZEN 5285, ZENG 5286, ZHA 5290, ZHAI 5310, ZHAN 5316, ZHANG 5333, ZHAO 5348, ZHE 5358, ZHEN 5368, ZHENG 5384, ZHI 5405, ZHONG 5448, ZHOU 5459, ZHU 5473, ZHUA 5505, ZHUAI 5507, ZHUAN 5508, ZHUANG 5514, ZHUI 5521, ZHUN 5527, ZHUO 5529, ZI 5540, ZONG 5555, ZOU 5562, ZU 5566, ZUAN 5574, ZUI 5576, ZUN 5580, ZUO 5582
"""
LEVEL1_END = 5589

LEVEL1_GAPS = "1738, 1795-1800, 2053, 2095-2101, 2195-2200, 2288-2301, 2433-2434, 2595-2600, 3895-3900, 4095-4100, 4808"

LEVEL2_UNLISTED = """5602, 5613, 5615, 5628, 5636, 5646, 5654, 5661, 5673, 5676, 5691, 5719, 5721, 5772, 5779, 5790-5791, 5802, 5805, 5819, 5864, 5866, 5910, 5940-5941, 5962, 5986, 6008, 6014, 6019, 6034, 6082, 6116, 6125, 6177, 6181, 6185, 6192, 6228, 6235, 6238, 6248, 6323, 6331, 6375, 6405-6406, 6412, 6447, 6477, 6480, 6516, 6532-6533, 6560, 6566, 6574-6575, 6591, 6626-6628, 6664, 6674, 6706-6707, 6714, 6722, 6745, 6747, 6760, 6763, 6778, 6783, 6821, 6864, 6877, 6882, 6894, 6902, 6905, 6917-6919, 6933, 6946, 6969-6970, 6988, 7001, 7018, 7043, 7048, 7074, 7089, 7103, 7142, 7148, 7161, 7186, 7191, 7232, 7261, 7265, 7303, 7312-7313, 7359, 7371, 7386, 7423, 7425, 7467, 7522, 7601, 7615, 7621, 7665, 7669, 7674, 7717, 7734, 7739, 7789, 7826, 7829-7830, 7836, 7878, 7904, 7909-7910, 7914, 7922, 7931, 7971, 7992, 8003, 8031, 8058, 8061, 8063, 8076, 8088, 8114, 8134, 8145, 8147, 8160, 8171, 8176, 8189, 8214, 8235, 8250, 8259, 8275, 8281, 8325, 8327, 8350, 8381, 8386, 8405, 8447, 8473, 8510-8511, 8518, 8523, 8540, 8545, 8552-8553, 8608, 8666-8667, 8679, 8706, 8715, 8750, 8753, 8783"""

LEVEL2_FIXED = {
    'CHU': '5601, 5927, 6680, 6732, 7109, 7238, 7290, 7343, 8150, 8260, 8573, 8777',
    'ER': '5706, 6939, 7177, 7879, 8025, 8660',
    'GA': '6246, 7056, 7057, 7424, 7837',
    'L\u00fc': '6744, 7321, 7586, 7918, 7989, 8158',
    'N\u01d6': '7704, 7847, 8412',
    'COU': '7308, 7403, 7577',
    'CEN': '6515, 6825',
    'M': '6328',
    'N': '6437',
    'DIA': '6439',
    'NOU': '8181',
    # The group of 茈, 呲, 祠, 鹚 and 糍, read ci.
    'CI': '6075, 6358, 7684, 8043, 8457',
}


def code_list(text):
    codes = []
    for part in text.split(','):
        part = part.strip()
        if '-' in part:
            a, b = part.split('-')
            codes.extend(range(int(a), int(b) + 1))
        elif part:
            codes.append(int(part))
    return codes


def gb_char(code):
    row, cell = divmod(code, 100)
    if not (1 <= cell <= 94):
        return None
    try:
        return bytes([row + 0xA0, cell + 0xA0]).decode('gb2312')
    except UnicodeDecodeError:
        return None


def syllable_of(reading):
    """'lu:3' -> 'LU', 'e^1' -> 'E', '' -> ''."""
    return re.sub(r'[0-9:^]', '', reading).upper()


# Syllables that level 2 of GB2312 uses.
LEVEL2_SYLLABLES = set("""
A AI AN AO BA BAI BAN BANG BAO BEI BEN BENG BI BIAN BIAO BIE BIN BING BO BU CA CAN CANG CAO CE CEN
CENG CHA CHAI CHAN CHANG CHAO CHE CHEN CHENG CHI CHONG CHOU CHU CHUAI CHUAN CHUANG CHUI CHUN CHUO
CONG COU CU CUAN CUI CUN CUO DA DAI DAN DANG DAO DE DENG DI DIA DIAN DIAO DIE DING DIU DONG DOU DU
DUAN DUI DUN DUO E EN ER FA FAN FANG FEI FEN FENG FOU FU GA GAI GAN GANG GAO GE GEN GENG GONG GOU GU
GUA GUAN GUANG GUI GUN GUO HA HAI HAN HANG HAO HE HENG HONG HOU HU HUA HUAI HUAN HUANG HUI HUN HUO JI
JIA JIAN JIANG JIAO JIE JIN JIONG JIU JU JUAN JUE JUN KA KAI KAN KANG KAO KE KEN KENG KONG KOU KU KUA
KUAI KUAN KUANG KUI LIAO LIE LIN LING LIU LONG LOU LU LUAN LUO M MA MAI MAN MANG MAO MEI MEN MENG MI
MIAN MIAO MIE MIN MING MO MOU MU N NA NAI NAN NANG NAO NE NEN NI NIAN NIAO NIE NING NIU NONG NOU NU NUO
O OU PA PAI PAN PANG PAO PEI PEN PENG PI PIAN PIAO PIE PIN PING PO POU PU QI QIA QIAN QIANG QIAO QIE
QIN QING QIONG QIU QU QUAN QUE QUN RAN RANG RAO REN RONG ROU RU RUAN RUI RUO SA SAI SAN SANG SAO SHA
SHAI SHAN SHANG SHAO SHE SHEN SHENG SHI SHOU SHU SHUA SHUAI SHUAN SHUANG SHUO SI SONG SOU SU SUAN SUI
SUN SUO TA TAI TAN TANG TAO TE TENG TI TIAN TIAO TIE TING TONG TOU TU TUAN TUI TUN TUO WA WAN WANG WEI
WEN WENG WO WU XI XIA XIAN XIANG XIAO XIE XIN XING XIONG XIU XU XUAN XUE XUN YA YAN YANG YAO YE YI YIN
YING YO YONG YOU YU YUAN YUE YUN ZA ZAI ZAN ZANG ZAO ZE ZEN ZENG ZHA ZHAI ZHAN ZHANG ZHAO ZHE ZHEN
ZHENG ZHI ZHONG ZHOU ZHU ZHUAN ZHUANG ZHUI ZHUN ZHUO ZI ZONG ZOU ZU ZUAN ZUI ZUN ZUO
""".split())


def level2_syllable(table, ch):
    """The first reading's syllable that level 2 uses, or the first reading's.
    The syllables of LEVEL2_FIXED own exactly the codes listed there, so a
    character elsewhere takes one of its other readings (伽 ga/jia is JIA)."""
    cp = ord(ch)
    if not FIRST <= cp <= LAST or not table[cp - FIRST]:
        return ''
    syllables = [syllable_of(r) for r in table[cp - FIRST].split(' ')]
    free = [s for s in syllables if s not in LEVEL2_FIXED] or syllables
    used = [s for s in free if s in LEVEL2_SYLLABLES]
    return used[0] if used else free[0]


def level1_entries():
    entries = []
    for item in LEVEL1.replace('\n', ' ').split(','):
        name, first = item.split()
        entries.append((name, int(first)))
    return entries


def gap_fixes(table, entries):
    """Real level-1 characters on gap codes get the syllable of their reading,
    when that syllable is one of the neighbouring ranges' order."""
    fixes = {}
    for code in code_list(LEVEL1_GAPS):
        ch = gb_char(code)
        if ch is None:
            continue
        cp = ord(ch)
        readings = [syllable_of(r) for r in table[cp - FIRST].split(' ')] if FIRST <= cp <= LAST else []
        before = [n for n, f in entries if f <= code]
        after = [n for n, f in entries if f > code]
        lo = before[-1] if before else ''
        hi = after[0] if after else 'ZZZZZZ'
        fit = [r for r in readings if r and lo <= r <= hi]
        fixes[code] = (ch, fit[0] if fit else (readings[0] if readings else ''))
    return fixes


def level2_table(table):
    unlisted = set(code_list(LEVEL2_UNLISTED))
    fixed = {}
    for name, codes in LEVEL2_FIXED.items():
        for code in code_list(codes):
            fixed[code] = name
    slots = []
    for code in range(5601, 8795):
        ch = gb_char(code)
        if ch is None or code in unlisted:
            slots.append('')
        elif code in fixed:
            slots.append(fixed[code])
        else:
            slots.append(level2_syllable(table, ch))
    return slots


def c_text(s):
    return '"' + ''.join(c if ord(c) < 128 else '\\u%04X' % ord(c) for c in s) + '"'


def write_syllable_table(root, table):
    entries = level1_entries()
    fixes = gap_fixes(table, entries)
    slots = level2_table(table)
    path = os.path.join(root, 'text', 'PinyinSyllableTable.cpp')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(HEADER + MIT + '\n#include "PinyinSyllableTable.h"\n\n')
        f.write('namespace PinyinSyllableTable {\n\n')
        f.write('// Level 1: each syllable covers the codes from its first code to the next\n')
        f.write('// entry\'s first code; the last one ends at %d.\n' % LEVEL1_END)
        f.write('const Level1Entry kLevel1[] = {\n')
        for name, first in entries:
            f.write('    {%s, %d},\n' % (c_text(name), first))
        f.write('};\nconst int kLevel1Count = int(sizeof(kLevel1) / sizeof(kLevel1[0]));\n')
        f.write('const int kLevel1End = %d;\n\n' % LEVEL1_END)
        f.write('// Codes inside the ranges that hold no character.\n')
        gaps = [(c, c) for c in code_list(LEVEL1_GAPS)]
        f.write('const int kLevel1Gaps[] = {\n')
        for code, _ in gaps:
            if code not in fixes:
                f.write('    %d,\n' % code)
        f.write('};\nconst int kLevel1GapCount = int(sizeof(kLevel1Gaps) / sizeof(kLevel1Gaps[0]));\n\n')
        f.write('// Characters that sit on those gap codes all the same.\n')
        f.write('const Level1Entry kLevel1GapCharacters[] = {\n')
        for code in sorted(fixes):
            ch, name = fixes[code]
            f.write('    {%s, %d}, // %s\n' % (c_text(name), code, ch))
        f.write('};\nconst int kLevel1GapCharacterCount = int(sizeof(kLevel1GapCharacters) / sizeof(kLevel1GapCharacters[0]));\n\n')
        f.write('// Level 2 by code - 5601; "" where no syllable is known.\n')
        f.write('const char* const kLevel2[kLevel2Size] = {\n')
        for i, name in enumerate(slots):
            code = 5601 + i
            ch = gb_char(code)
            f.write('    %s, // %d%s\n' % (c_text(name), code, ' ' + ch if ch else ''))
        f.write('};\n\n} // namespace PinyinSyllableTable\n')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    table = reading_table()
    assert len(table) == LAST - FIRST + 1
    write_reading_table(root, table)
    write_syllable_table(root, table)


if __name__ == '__main__':
    main()

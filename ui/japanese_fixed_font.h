// JapaneseFixedFont: a monospaced font whose Japanese characters are exactly two columns wide, for texts the
// device lays out in columns by byte count (its tables are CP932: one byte per Latin character, two per
// Japanese one).
//
// The system's fixed font usually has no Japanese glyphs; Qt then borrows them from a proportional font and
// every row holding Japanese text shifts its later columns. The families tried, in order: Noto Sans Mono CJK
// JP (Debian fonts-noto-cjk), IPAGothic (fonts-ipafont-gothic), then any fixed-pitch family that writes
// Japanese; without one, the system's fixed font. The size is the system fixed font's.
#pragma once

#include <QFont>

namespace kvx::ui {

QFont JapaneseFixedFont();

}  // namespace kvx::ui

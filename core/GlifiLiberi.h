#pragma once
// Which glyphs of an OpenType font no layout rule acts on: the substitutions
// (GSUB), the positionings (GPOS) and the old kerning table that the shaper
// applies to every horizontal text. A text made only of such glyphs is laid
// out glyph by glyph, so its width is the sum of its glyphs' advances; any
// other text may be reshaped by its neighbours (kerning, ligatures,
// contextual forms) and must be measured whole.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

// Of the glyphs a text may hold (possibili, one flag per glyph index), those
// that no rule starts at in a text made only of such glyphs; one flag per
// glyph index 0..65535. tabella gives the font's raw table of a tag, empty
// when the font has none. The fraction features are left out: they act only
// beside a fraction slash (U+2044) or a division slash (U+2215), so a text
// holding one of those is not covered. None is free when a table is of a
// version, type or format not known here, or truncated, or when the font has
// Apple's layout tables, or when reading a table takes more than a number of
// values proportional to its size (offsets that share records many times).
std::vector<bool> GlifiLiberi(const std::function<QByteArray(const char*)>& tabella,
                              const std::vector<bool>& possibili);

// The values GlifiLiberi has read from tables so far, in every thread.
qint64 ValoriLettiDalleTabelle();

// The UTF-16 code units (one flag each) that advance within a text as they
// do alone, in a text made only of such characters: the plain characters of
// the Latin and common scripts that read left to right or are neutral, that
// the font has (glifi gives a string's glyph indexes, 0 for one it lacks) and
// whose glyph is free. Left out are controls, format characters, marks,
// separators of lines and paragraphs, characters that turn a text right to
// left (a neutral next to them would be mirrored), surrogate halves, the two
// fraction slashes and the object replacement character (an empty place).
std::vector<bool> CaratteriLiberi(const std::function<QByteArray(const char*)>& tabella,
                                  const std::function<QList<quint32>(const QString&)>& glifi);

/*
 * Lets gtest print Qt values in failure messages: QString as its standard-string text (quoted by
 * PrintTo), byte arrays as spaced upper-case hex, and string lists as a braced run of quoted
 * strings.
 */
#pragma once

// Readable gtest failure output for Qt strings and byte strings.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toUpper().toStdString(); }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const auto& s : l) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}

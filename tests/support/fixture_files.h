#pragma once

// The data files under tests/fixtures, named by their path below it, for
// example "navigation/two_tone.svg".

#include <QFile>
#include <QString>

namespace vestrel::test {

inline QString fixturePath(const QString& relative) {
    return QStringLiteral(VESTREL_TEST_FIXTURES "/") + relative;
}

// The file's text; empty when it cannot be read.
inline QString fixtureText(const QString& relative) {
    QFile f(fixturePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace vestrel::test

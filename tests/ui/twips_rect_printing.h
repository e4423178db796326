// Lets QCOMPARE and QFETCH take TwipsRect and print it when a comparison fails.
#pragma once

#include <QtTest>

#include "twips.h"

Q_DECLARE_METATYPE(nebulor::TwipsRect)

namespace nebulor {

// Found by argument-dependent lookup, so it must sit in the type's own namespace.
inline char* toString(const TwipsRect& r) {
    return QTest::toString(QStringLiteral("(left %1, top %2, width %3, height %4)")
                               .arg(r.Left)
                               .arg(r.Top)
                               .arg(r.Width)
                               .arg(r.Height));
}

}  // namespace nebulor

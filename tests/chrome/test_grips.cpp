#include <QTest>
class Stub : public QObject { Q_OBJECT };
QTEST_MAIN(Stub)
#include "test_grips.moc"

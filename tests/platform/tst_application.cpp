#include "application.h"

#include <QTest>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

// The copies a command makes of a large text are blocks of megabytes. After
// one is freed, the next copy of the same size must again be mapped on its
// own (and so go back to the system when it is freed), not be taken from
// the heap, where its pages would stay with the program.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { handLargeBlocksBackAtOnce(); }

    void aLargeBlockFreedBeforeIsMappedAgain_data() {
        QTest::addColumn<size_t>("size");
        QTest::newRow("copy of a text of 512 K characters") << (size_t(1) << 20);
        QTest::newRow("copy of a text of 10 M characters") << (size_t(20) << 20);
    }

    void aLargeBlockFreedBeforeIsMappedAgain() {
        QFETCH(size_t, size);
        for (int round = 0; round < 2; ++round) {
            const size_t mappedBefore = mallinfo2().hblkhd;
            char* block = static_cast<char*>(std::malloc(size));
            QVERIFY(block);
            std::memset(block, 'x', size);
            const size_t mappedWhileHeld = mallinfo2().hblkhd;
            std::free(block);
            QVERIFY2(mappedWhileHeld >= mappedBefore + size,
                     qPrintable(QString("round %1: the block came from the heap").arg(round)));
            QCOMPARE(mallinfo2().hblkhd, mappedBefore);
        }
    }
};

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"

// The rules by which the installer reads INSTALL.INI.

#include "copy_files.h"
#include "installer_fixture.h"
#include "setup_description.h"

#include <QTest>

// Covers the small reading rules with tables of input and result, and the reading of sections with
// real files: the fixture writes the raw bytes, and the test reads them back through the path in
// installState().
class TestSetupDescription : public QObject {
    Q_OBJECT

private slots:
    // A run of commas counts as one separator and leading commas vanish, so no field is ever
    // empty. "0,,J,J" therefore has three fields, and what follows a left-out field moves up one
    // place.
    void fieldsSplitAtRunsOfCommas_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("left-out description") << "0,,J,J" << QStringList{"0", "J", "J"};
        QTest::newRow("four fields")
            << "0,Informationen,N,J" << QStringList{"0", "Informationen", "N", "J"};
        QTest::newRow("leading commas") << ",,1,Hilfe" << QStringList{"1", "Hilfe"};
        QTest::newRow("blanks belong to the field")
            << "0, Mein Programm ,N" << QStringList{"0", " Mein Programm ", "N"};
        QTest::newRow("icon file 2") << "Programm,,2" << QStringList{"Programm", "2"};
        // An empty value has no fields at all, so callers cannot count on a first one.
        QTest::newRow("empty") << "" << QStringList{};
    }
    void fieldsSplitAtRunsOfCommas() {
        QFETCH(QString, value);
        QFETCH(QStringList, fields);
        QCOMPARE(SplitFields(value), fields);
    }

    // A single J decides, wherever it stands: "NJ" counts as yes although it starts with N.
    void letterJAnywhereInEitherCase_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("hasJ");
        for (const char* flag : {"J", "JA", "ja", "Ja", "NJ"})
            QTest::newRow(flag) << flag << true;
        // The empty flag gets a readable row name of its own.
        for (const char* flag : {"N", "NEIN", "", "nein"})
            QTest::newRow(*flag ? flag : "empty") << flag << false;
    }
    void letterJAnywhereInEitherCase() {
        QFETCH(QString, flag);
        QFETCH(bool, hasJ);
        QCOMPARE(HasLetterJ(flag), hasJ);
    }

    // Reading stops at the first character that does not fit, and text without a number gives 0
    // instead of an error.
    void decimalIntegers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "2000000" << 2000000;
        QTest::newRow("leading blanks, trailing text") << "   42 Bytes" << 42;
        QTest::newRow("minus") << "-5" << -5;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("blank after the sign") << "- 3" << 0;
        QTest::newRow("empty") << "" << 0;
        // 4294967297 is 2^32 + 1, so 1 remains.
        QTest::newRow("modulo 2^32") << "4294967297" << 1;
        // 2^31 is one more than an int can hold and comes out as the smallest int. That is written
        // as a subtraction because 2147483648 itself is no int literal.
        QTest::newRow("wraps to negative") << "2147483648" << int(-2147483647 - 1);
    }
    void decimalIntegers() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(ParseDecimal(text), value);
    }

    // A capital S or W at the start names a folder, and the rest of the word does not matter.
    // Anything else is read as a number, so the small letters end up as number 0.
    void destinationCodes_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        using Kind = DestinationCode::Kind;
        // The kind travels through the table as an int, which spares registering the enum with the
        // meta-type system.
        QTest::newRow("S") << "S" << int(Kind::System) << 0;
        QTest::newRow("SYSTEM") << "SYSTEM" << int(Kind::System) << 0;
        QTest::newRow("W") << "W" << int(Kind::Windows) << 0;
        QTest::newRow("lower-case s") << "s" << int(Kind::Number) << 0;
        QTest::newRow("lower-case w") << "w" << int(Kind::Number) << 0;
        QTest::newRow("0") << "0" << int(Kind::Number) << 0;
        QTest::newRow("12") << "12" << int(Kind::Number) << 12;
        QTest::newRow("blank before 3") << " 3" << int(Kind::Number) << 3;
    }
    void destinationCodes() {
        QFETCH(QString, field);
        QFETCH(int, kind);
        QFETCH(int, number);
        const DestinationCode code = DestinationCode::parse(field);
        QCOMPARE(int(code.kind), kind);
        QCOMPARE(code.number, number);
    }

    void sectionsAndKeysIgnoreCaseAndGroesseIsCp1252() {
        InstallerFixture fixture;
        // The bytes F6 and DF are ö and ß in Windows-1252. The literal is split after them because
        // the following e would otherwise be read as another hexadecimal digit.
        fixture.writeIni("[anwendung]\r\n"
                         "NAME=Tagwright\r\n"
                         "Gr\xf6\xdf"
                         "e=72\r\n"
                         "Pfad=\r\n");
        const QString ini = installState().iniPath;
        QCOMPARE(ReadSetupValue(ini, "Anwendung", "Name", "x", 79), QString("Tagwright"));
        QCOMPARE(ReadSetupValue(ini, "ANWENDUNG", "Größe", "60", 18), QString("72"));
        // The key is missing, so the given default comes back.
        QCOMPARE(ReadSetupValue(ini, "Anwendung", "Font", "Arial", 38), QString("Arial"));
        // Present but empty is not missing.
        QCOMPARE(ReadSetupValue(ini, "Anwendung", "Pfad", "x", 79), QString(""));
    }

    void valuesAreCutToTheirLength() {
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nName=" + QByteArray(100, 'N') + "\r\n");
        // The last argument limits the characters of the value: of 100 letters, 79 remain.
        QCOMPARE(ReadSetupValue(installState().iniPath, "Anwendung", "Name", "", 79),
                 QString(79, 'N'));
    }

    void keyListTakesAtMost9999Bytes() {
        InstallerFixture fixture;
        // 999 names of 9 characters and their terminators take 9 990 bytes;
        // a name of 8 more fills the list exactly, one of 9 does not fit.
        QByteArray names;
        // Counting from 100000000 gives nine-digit names that all differ. With 8 + 1 bytes for the
        // last name the sum is 9990 + 9 = 9999.
        for (int i = 0; i < 999; ++i)
            names += QByteArray::number(100000000 + i) + "=0\r\n";
        fixture.writeIni("[Dateien]\r\n" + names + "ABCDEFGH=0\r\n");
        KeyList list = ReadSetupKeys(installState().iniPath, "dateien");
        QVERIFY(list.complete);
        QCOMPARE(list.names.size(), 1000);
        QCOMPARE(list.names.first(), QString("100000000"));
        QCOMPARE(list.names.last(), QString("ABCDEFGH"));

        // One letter more makes 10000 bytes. The name that does not fit is left out whole, the 999
        // before it stay, and complete tells the caller that the list was cut.
        fixture.writeIni("[Dateien]\r\n" + names + "ABCDEFGHI=0\r\n");
        list = ReadSetupKeys(installState().iniPath, "Dateien");
        QVERIFY(!list.complete);
        QCOMPARE(list.names.size(), 999);
    }
};

QTEST_MAIN(TestSetupDescription)
#include "tst_setup_description.moc"

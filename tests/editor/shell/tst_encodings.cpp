// Pages are read in the encoding a browser would choose (byte-order mark,
// declared charset, UTF-8 bytes, else code page 1252), shown in their
// characters, and saved back byte for byte; what is typed goes into the file
// in the page's encoding, as a character reference where the encoding has no
// room for it. The fixtures are made with iconv, not with the converters the
// program uses.

#include "codepage.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "iconv.h"
#include "memo_edit.h"
#include "test_files.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TextEncoding)

namespace {

const QByteArray kMark("\xEF\xBB\xBF");
const QString kNotice = "Tagwright - der HTML-Editor";
// Typed into every page: a letter most encodings hold, and one none but
// the Unicode encodings and GB18030 do.
const QString kTyped = QString::fromUtf8("ä😀");

QByteArray page(const QByteArray& declaration, const QString& body) {
    return "<html>\r\n<head>\r\n" + declaration +
           "<title>Seite</title>\r\n</head>\r\n<body>\r\n<p>" + body.toUtf8() +
           "</p>\r\n</body>\r\n</html>\r\n";
}

QByteArray metaCharset(const char* label) {
    return QByteArray("<meta charset=\"") + label + "\">\r\n";
}

// A page in one encoding, with and without a declaration.
struct EncodedPage {
    const char* label; // as the page declares it
    const char* iconv; // iconv's name of the encoding
    TextEncoding encoding;
    const char* title;  // in the status line
    const char* sample; // text in the page's script
};

const EncodedPage kPages[] = {
    {"windows-1252", "CP1252", {"windows-1252"}, "Windows-1252", "Grüße, Æsir, € – „gut“"},
    {"ISO-8859-15", "ISO-8859-15", {"ISO-8859-15"}, "ISO-8859-15", "Œuvre, €, ÿ"},
    {"windows-1250", "CP1250", {"windows-1250"}, "Windows-1250", "Zażółć gęślą jaźń"},
    {"iso-8859-2", "ISO-8859-2", {"ISO-8859-2"}, "ISO-8859-2", "Příliš žluťoučký kůň"},
    {"windows-1251", "CP1251", {"windows-1251"}, "Windows-1251", "Съешь же ещё этих булок"},
    {"koi8-r", "KOI8-R", {"KOI8-R"}, "KOI8-R", "Съешь же ещё этих булок"},
    {"koi8-u", "KOI8-U", {"KOI8-U"}, "KOI8-U", "Чуєш їх, доцю, га?"},
    {"iso-8859-5", "ISO-8859-5", {"ISO-8859-5"}, "ISO-8859-5", "Съешь же ещё"},
    {"cp866", "IBM866", {"IBM866"}, "IBM866", "Съешь же ещё"},
    {"windows-1253", "CP1253", {"windows-1253"}, "Windows-1253", "Ξεσκεπάζω την ψυχοφθόρα"},
    {"iso-8859-7", "ISO-8859-7", {"ISO-8859-7"}, "ISO-8859-7", "Ξεσκεπάζω την ψυχοφθόρα"},
    {"iso-8859-9", "CP1254", {"windows-1254"}, "Windows-1254", "Pijamalı hasta yağız şoföre"},
    {"windows-1255", "CP1255", {"windows-1255"}, "Windows-1255", "דג סקרן שט בים"},
    {"iso-8859-8", "ISO-8859-8", {"ISO-8859-8"}, "ISO-8859-8", "דג סקרן שט בים"},
    {"windows-1256", "CP1256", {"windows-1256"}, "Windows-1256", "نص حكيم له سر قاطع"},
    {"iso-8859-6", "ISO-8859-6", {"ISO-8859-6"}, "ISO-8859-6", "نص حكيم له سر قاطع"},
    {"windows-1257", "CP1257", {"windows-1257"}, "Windows-1257", "Įlinkdama fechtuotojo špaga"},
    {"iso-8859-13", "ISO-8859-13", {"ISO-8859-13"}, "ISO-8859-13", "Įlinkdama špaga"},
    {"iso-8859-4", "ISO-8859-4", {"ISO-8859-4"}, "ISO-8859-4", "Įlinkdama špaga"},
    {"windows-1258", "CP1258", {"windows-1258"}, "Windows-1258", "Đơn ư ă â ê ô"},
    {"windows-874", "CP874", {"windows-874"}, "Windows-874", "เป็นมนุษย์สุดประเสริฐ"},
    {"Shift_JIS", "CP932", {"Shift_JIS"}, "Shift_JIS", "いろはにほへと 日本語のページ"},
    {"euc-jp", "EUC-JP", {"EUC-JP"}, "EUC-JP", "いろはにほへと 日本語のページ"},
    {"euc-kr", "CP949", {"EUC-KR"}, "EUC-KR", "다람쥐 헌 쳇바퀴에 타고파"},
    {"gb2312", "GBK", {"GBK"}, "GBK", "我能吞下玻璃而不伤身体"},
    {"gb18030", "GB18030", {"gb18030"}, "GB18030", "我能吞下玻璃 ä 😀"},
    {"big5", "BIG5", {"Big5"}, "Big5", "我能吞下玻璃而不傷身體"},
    {"utf-8", "UTF-8", {"UTF-8"}, "UTF-8", "Grüße, Съешь, 日本, 😀"},
};

} // namespace

class TestEncodings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    static QString statusNotice(EditorFixture& editor) {
        return editor.main->findChild<QLabel*>("Panel2")->text();
    }

    static void addRow(const char* name, const QByteArray& file, const QString& shown,
                       const TextEncoding& encoding, const QString& status,
                       const QString& typedWith) {
        QTest::newRow(name) << file << shown << encoding << status << typedWith;
    }

private slots:
    void openEditSave_data() {
        QTest::addColumn<QByteArray>("file");
        // The text the document shows, with CR LF line ends.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QString>("status");
        // iconv's name of the encoding typed text is saved in.
        QTest::addColumn<QString>("typedWith");

        for (const EncodedPage& each : kPages) {
            const QByteArray declared =
                page(metaCharset(each.label), QString::fromUtf8(each.sample));
            const std::optional<QByteArray> declaredFile = iconvFromUtf8(declared, each.iconv);
            QVERIFY2(declaredFile, each.iconv);
            const QString status = QString("Zeichenkodierung: %1").arg(each.title);
            addRow(qPrintable(QString("%1 declared").arg(each.label)), *declaredFile,
                   QString::fromUtf8(declared), each.encoding, status, each.iconv);

            // Without a declaration a browser guesses: UTF-8 bytes are UTF-8,
            // everything else is read byte for byte as code page 1252.
            const QByteArray plain = page("", QString::fromUtf8(each.sample));
            const std::optional<QByteArray> plainFile = iconvFromUtf8(plain, each.iconv);
            QVERIFY2(plainFile, each.iconv);
            const bool utf8 = each.encoding == TextEncoding::Utf8;
            addRow(qPrintable(QString("%1 undeclared").arg(each.label)), *plainFile,
                   utf8 ? QString::fromUtf8(plain) : cp1252::decode(*plainFile),
                   utf8 ? TextEncoding::Utf8 : TextEncoding::Cp1252, utf8 ? status : kNotice,
                   utf8 ? "UTF-8" : "CP1252");
        }

        for (const char* endian : {"UTF-16LE", "UTF-16BE"}) {
            const QByteArray text = page(metaCharset("utf-16"), QString::fromUtf8("Grüße 日本 😀"));
            const QByteArray mark = QByteArray(endian) == "UTF-16LE" ? "\xFF\xFE" : "\xFE\xFF";
            addRow(qPrintable(QString("%1 with mark").arg(endian)),
                   mark + *iconvFromUtf8(text, endian), QString::fromUtf8(text),
                   TextEncoding{endian, true},
                   QString("Zeichenkodierung: %1 mit Byte-Order-Mark").arg(endian), endian);
        }

        // ASCII pages that declare UTF-8: what is typed is UTF-8.
        const QByteArray utf8 = "Zeichenkodierung: UTF-8";
        const QByteArrayList asciiUtf8 = {
            page(metaCharset("utf-8"), "ASCII"),
            page("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n",
                 "ASCII"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + page("", "ASCII"),
        };
        const char* asciiNames[] = {"ASCII, meta charset", "ASCII, http-equiv",
                                    "ASCII, XML declaration"};
        for (int i = 0; i < asciiUtf8.size(); ++i)
            addRow(asciiNames[i], asciiUtf8[i], QString::fromLatin1(asciiUtf8[i]),
                   TextEncoding::Utf8, utf8, "UTF-8");

        // iso-8859-1, latin1 and us-ascii mean windows-1252, as in browsers:
        // 0x80 is the euro sign.
        for (const char* label : {"iso-8859-1", "latin1", "us-ascii"}) {
            const QByteArray file = page(metaCharset(label), "").replace("<p>", "<p>\x80\xE4");
            addRow(qPrintable(QString("%1 declared").arg(label)), file, cp1252::decode(file),
                   TextEncoding::Cp1252, "Zeichenkodierung: Windows-1252", "CP1252");
        }

        // The mark wins over what the page declares.
        const QByteArray contradicted = page(metaCharset("windows-1251"), "Grüße");
        addRow("UTF-8 mark, windows-1251 declared", kMark + contradicted,
               QString::fromUtf8(contradicted), TextEncoding::Utf8WithMark,
               "Zeichenkodierung: UTF-8 mit Byte-Order-Mark", "UTF-8");

        // Bytes that are not what the page declares are kept as they are.
        const QByteArray notUtf8 = page(metaCharset("utf-8"), "").replace("<p>", "<p>Gr\xFC\xDF");
        addRow("UTF-8 declared, not UTF-8", notUtf8, cp1252::decode(notUtf8), TextEncoding::Cp1252,
               "Zeichenkodierung: Windows-1252 – nicht lesbar als UTF-8, Bytes unverändert "
               "geöffnet",
               "CP1252");
        const QByteArray notSjis = page(metaCharset("shift_jis"), "").replace("<p>", "<p>\x82\xFF");
        addRow("Shift_JIS declared, not Shift_JIS", notSjis, cp1252::decode(notSjis),
               TextEncoding::Cp1252,
               "Zeichenkodierung: Windows-1252 – nicht lesbar als Shift_JIS, Bytes unverändert "
               "geöffnet",
               "CP1252");
        const QByteArray jis = page(metaCharset("iso-2022-jp"), "\x1B$B$\"\x1B(B");
        addRow("ISO-2022-JP declared", jis, cp1252::decode(jis), TextEncoding::Cp1252,
               "Zeichenkodierung: Windows-1252 – ISO-2022-JP wird nicht unterstützt, Bytes "
               "unverändert geöffnet",
               "CP1252");

        // Files with nothing declared.
        const QByteArray utf8Mark = "Zeichenkodierung: UTF-8 mit Byte-Order-Mark";
        addRow("cp1252 with umlauts",
               "Gr\xFC\xDF"
               "e\r\n\xC4rger",
               QString::fromUtf8("Grüße\r\nÄrger"), TextEncoding::Cp1252, kNotice, "CP1252");
        addRow("UTF-8 with mark",
               kMark + "Gr\xC3\xBC\xC3\x9F"
                       "e",
               QString::fromUtf8("Grüße"), TextEncoding::Utf8WithMark, utf8Mark, "UTF-8");
        addRow("UTF-8 with mark, ASCII only", kMark + "<P>", "<P>", TextEncoding::Utf8WithMark,
               utf8Mark, "UTF-8");
        addRow("a second mark inside stays", kMark + kMark + "x", QString(QChar(0xFEFF)) + "x",
               TextEncoding::Utf8WithMark, utf8Mark, "UTF-8");
        addRow("pure ASCII", "<HTML>\r\n</HTML>", "<HTML>\r\n</HTML>", TextEncoding::Cp1252,
               kNotice, "CP1252");
        const QByteArray invalid = "\xC3\x28 und \xFF \xE2\x82";
        addRow("invalid UTF-8", invalid, cp1252::decode(invalid), TextEncoding::Cp1252, kNotice,
               "CP1252");
        addRow("overlong UTF-8", "\xC0\xAF", cp1252::decode("\xC0\xAF"), TextEncoding::Cp1252,
               kNotice, "CP1252");
        addRow("UTF-8 surrogate", "\xED\xA0\x80", cp1252::decode("\xED\xA0\x80"),
               TextEncoding::Cp1252, kNotice, "CP1252");
        addRow("mark before invalid UTF-8", kMark + "\xFF", cp1252::decode(kMark + "\xFF"),
               TextEncoding::Cp1252,
               "Zeichenkodierung: Windows-1252 – nicht lesbar als UTF-8, Bytes unverändert "
               "geöffnet",
               "CP1252");
        // "Ã¤" in code page 1252 is by chance the UTF-8 of "ä": such a file
        // opens as UTF-8, and its bytes survive all the same.
        addRow("cp1252 that is valid UTF-8 by chance", "\xC3\xA4", QString::fromUtf8("ä"),
               TextEncoding::Utf8, utf8, "UTF-8");
    }
    void openEditSave() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(TextEncoding, encoding);
        QFETCH(QString, status);
        QFETCH(QString, typedWith);
        EditorFixture editor;
        const QString path = dir.filePath("seite.htm");
        writeFile(path, file);
        TForm1* document = editor.open(path);
        QVERIFY(editor.questions.boxes.isEmpty());
        QCOMPARE(document->Memo1->text(), shown);
        QCOMPARE(document->document()->encoding().name, encoding.name);
        QCOMPARE(document->document()->encoding().byteOrderMark, encoding.byteOrderMark);
        QCOMPARE(statusNotice(editor), status);

        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), file);
        QCOMPARE(statusNotice(editor), status);

        document->Memo1->moveCursor(QTextCursor::End);
        EditorFixture::type(document->Memo1, kTyped);
        editor.choose("FileSaveItem");
        QByteArray typed;
        bool referenced = false;
        for (char32_t ch : kTyped.toUcs4()) {
            const QByteArray bytes = savedAs(ch, typedWith);
            referenced = referenced || bytes.startsWith("&#");
            typed += bytes;
        }
        QCOMPARE(readFile(path), file + typed);
        // A character the encoding has no room for is named in the status
        // line, with the reference it is saved as.
        QCOMPARE(statusNotice(editor).contains("wird als &#"), referenced);
    }

    // The remark on a character the encoding cannot hold is made for the
    // first such character of a document only.
    void referenceIsSaidOncePerDocument() {
        EditorFixture editor;
        editor.main->settings().setOn(Switch::Skeleton, false);
        MemoEdit* memo = editor.newDocument()->Memo1;
        EditorFixture::type(memo, "x");
        QCOMPARE(statusNotice(editor), kNotice);
        EditorFixture::type(memo, QString::fromUtf8("Жł"));
        const QString said = "Zeichenkodierung: Windows-1252 – „Ж“ fehlt in Windows-1252 und "
                             "wird als &#1046; gespeichert";
        QCOMPARE(statusNotice(editor), said);
        EditorFixture::type(memo, QString::fromUtf8("ł"));
        editor.main->InsertTag(QString::fromUtf8("Ω"));
        QCOMPARE(statusNotice(editor), said);
        // Another document says it for itself.
        MemoEdit* other = editor.newDocument()->Memo1;
        QCOMPARE(statusNotice(editor), kNotice);
        other->insertInPlaceOfSelection(QString::fromUtf8("ł"));
        QVERIFY(statusNotice(editor).contains("„ł“ fehlt in Windows-1252"));
        // A whole text taken back from a snapshot is looked through too,
        // also far behind a character the encoding holds.
        TForm1* restored = editor.newDocument();
        QVERIFY(restored->document()->restore(QString::fromUtf8("ä") + QString(200, 'x') +
                                                  QString::fromUtf8("\r\nЖł"),
                                              "", TextEncoding::Cp1252));
        QVERIFY(statusNotice(editor).contains("„Ж“ fehlt in Windows-1252"));
    }

    void newDocumentsAreCp1252() {
        EditorFixture editor;
        const QString utf8 = dir.filePath("utf8.htm");
        writeFile(utf8, "\xC3\xA4");
        editor.open(utf8);
        QVERIFY(statusNotice(editor).contains("UTF-8"));
        TForm1* fresh = editor.newDocument();
        QCOMPARE(fresh->document()->encoding(), TextEncoding::Cp1252);
        QCOMPARE(statusNotice(editor), kNotice);
        fresh->close();
        QVERIFY(statusNotice(editor).contains("UTF-8"));
    }

    // The limit counts the bytes of the document's own encoding.
    void limitInFileEncoding_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("oneCharacter"); // what takes the bytes at the start
        const QByteArray full = QByteArray("\xC3\xA4").repeated(MemoEdit::MaxBytes / 2);
        const QString a = QString::fromUtf8("ä");
        QTest::newRow("UTF-8 at the limit") << full << true << a;
        QTest::newRow("UTF-8 at the limit, with mark") << kMark + full << true << a;
        QTest::newRow("UTF-8 one byte more") << full + "x" << false << a;
        QTest::newRow("UTF-8 one byte more, with mark") << kMark + full + "x" << false << a;
        const QByteArray utf16 = QByteArray("\xE4\x00", 2).repeated(MemoEdit::MaxBytes / 2);
        QTest::newRow("UTF-16LE at the limit") << "\xFF\xFE" + utf16 << true << a;
        QTest::newRow("UTF-16LE one unit more")
            << "\xFF\xFE" + utf16 + QByteArray("x\x00", 2) << false << a;
        const QByteArray sjis = "<meta charset=\"shift_jis\">";
        const QByteArray kanji =
            QByteArray("\x93\xFA").repeated((MemoEdit::MaxBytes - sjis.size()) / 2);
        QTest::newRow("Shift_JIS at the limit") << sjis + kanji << true << QString::fromUtf8("<");
    }
    void limitInFileEncoding() {
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        QFETCH(QString, oneCharacter);
        EditorFixture editor;
        const QString path = dir.filePath("voll.htm");
        writeFile(path, file);
        TForm1* document = editor.open(path);
        if (!opens) {
            QCOMPARE(editor.questions.boxes.size(), 1);
            QCOMPARE(editor.questions.boxes.first().text, QString("Text ist größer als 32 KB."));
            return;
        }
        QVERIFY(editor.questions.boxes.isEmpty());
        MemoEdit* memo = document->Memo1;
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        // Full: one more character is refused; in place of the first
        // character exactly as many bytes fit again.
        memo->moveCursor(QTextCursor::End);
        EditorFixture::type(memo, "x");
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        QVERIFY(!memo->text().endsWith('x'));
        memo->setSel(0, 1);
        QCOMPARE(memo->selText(), oneCharacter);
        editor.main->InsertTag(oneCharacter);
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        memo->setSel(0, 1);
        editor.main->InsertTag(oneCharacter + "x");
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        QVERIFY(!memo->text().startsWith(oneCharacter + "x"));
    }

    // In code page 1252 a character it cannot hold counts as its reference.
    void limitCountsReferences() {
        EditorFixture editor;
        editor.main->settings().setOn(Switch::Skeleton, false);
        MemoEdit* memo = editor.newDocument()->Memo1;
        QVERIFY(memo->setText(QString(MemoEdit::MaxBytes - 7, 'x')));
        memo->moveCursor(QTextCursor::End);
        EditorFixture::type(memo, QString::fromUtf8("Жy"));
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes);
        QVERIFY(memo->text().endsWith(QString::fromUtf8("Ж")));
    }
};

QTEST_MAIN(TestEncodings)
#include "tst_encodings.moc"

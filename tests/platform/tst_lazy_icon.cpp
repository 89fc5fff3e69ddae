// Icons made when first needed: they give the very pictures of the icon they
// stand for, and make it only once, at the first request for a picture.
// Fonts named by their installed family: the same font as the substitution.

#include "fonts.h"
#include "form_controls.h"
#include "lazy_icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A picture with a diagonal, so that scaling and greying show.
QPixmap sample(int extent) {
    QPixmap pixmap(extent, extent);
    // The background stays transparent, so differences in alpha show as well. The red block sits
    // off centre: for extent 16 it is 5 by 4 at (1, 8), for 32 it is 10 by 8 at (1, 16).
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkBlue, 2));
    p.drawLine(0, 0, extent, extent);
    p.fillRect(1, extent / 2, extent / 3, extent / 4, Qt::red);
    return pixmap;
}

QIcon eagerSample() {
    // Two sizes for Normal and one picture for Disabled. Active and Selected get none of their
    // own, so Qt has to derive them; the inverted Disabled picture can be told from one Qt would
    // grey by itself.
    QIcon icon(sample(16));
    icon.addPixmap(sample(32));
    QImage disabled = sample(16).toImage();
    disabled.invertPixels();
    icon.addPixmap(QPixmap::fromImage(disabled), QIcon::Disabled);
    return icon;
}

QImage imageOf(const QPixmap& pixmap) {
    // QImage comparison also looks at the format, so both sides are brought to one format and only
    // the pixels decide.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLazyIcon : public QObject {
    Q_OBJECT

private slots:
    // The family test at the end compares against the substitutions, so they must be registered
    // before it runs.
    void initTestCase() { registerFontSubstitutes(); }

    void givesThePicturesOfTheIconItStandsFor_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        // Against pictures of 16 and 32 these sizes are two exact hits, one smaller, one between
        // and not square, one larger and an empty one. With four modes that gives 24 rows.
        for (const QSize size :
             {QSize(16, 16), QSize(32, 32), QSize(8, 8), QSize(24, 20), QSize(64, 64), QSize(0, 0)})
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                QTest::addRow("%dx%d mode %d", size.width(), size.height(), int(mode))
                    << size << int(mode);
    }
    void givesThePicturesOfTheIconItStandsFor() {
        QFETCH(QSize, size);
        QFETCH(int, mode);
        const QIcon eager = eagerSample();
        // A fresh icon in every row, so actualSize below is the first thing asked of it and has to
        // be right before any picture was requested.
        const QIcon lazy = iconMadeWhenNeeded(eagerSample);
        const auto iconMode = QIcon::Mode(mode);
        QCOMPARE(lazy.actualSize(size, iconMode), eager.actualSize(size, iconMode));
        QCOMPARE(imageOf(lazy.pixmap(size, iconMode)), imageOf(eager.pixmap(size, iconMode)));
        QCOMPARE(lazy.availableSizes(iconMode), eager.availableSizes(iconMode));

        // Painted into a larger area, the picture lands in the same place.
        QImage lazyPainted(80, 80, QImage::Format_ARGB32);
        lazyPainted.fill(Qt::white);
        // Copied after the fill, so both paintings start from the same white. QImage shares its
        // data until one side is painted on, so the two do not disturb each other.
        QImage eagerPainted = lazyPainted;
        {
            // The block ends the painter before the images are compared. The largest size, 64 at
            // (3, 5), reaches to 67 by 69 and so fits the 80 by 80 area.
            QPainter p(&lazyPainted);
            lazy.paint(&p, QRect(QPoint(3, 5), size), Qt::AlignCenter, iconMode);
        }
        {
            QPainter p(&eagerPainted);
            eager.paint(&p, QRect(QPoint(3, 5), size), Qt::AlignCenter, iconMode);
        }
        QCOMPARE(lazyPainted, eagerPainted);
    }

    void madeOnceAtTheFirstRequestForAPicture() {
        // The maker counts its calls through a reference, so this variable has to be declared
        // before the icons that hold the maker and outlive them.
        int made = 0;
        QIcon icon = iconMadeWhenNeeded([&made] {
            ++made;
            return eagerSample();
        });
        // Handing the icon to a button, copying it, setting it on a window and asking isNull()
        // must all leave the maker uncalled. isNull() therefore has to answer false without
        // knowing the pictures.
        QPushButton button(icon, "OK");
        const QIcon copy = icon;
        QWidget window;
        window.setWindowIcon(icon);
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 0);

        // The first picture is asked of the copy, the next ones of the original and of the button.
        // The count staying at 1 shows that copies share what was made, rather than each making
        // its own.
        QVERIFY(!copy.pixmap(16).isNull());
        QCOMPARE(made, 1);
        icon.pixmap(32, QIcon::Disabled);
        button.icon().actualSize(QSize(16, 16));
        QCOMPARE(made, 1);
    }

    void picturesAddedLaterJoinTheMadeOnes() {
        QIcon icon = iconMadeWhenNeeded([] { return QIcon(sample(16)); });
        QImage other = sample(16).toImage();
        other.invertPixels();
        // Added before any picture was requested, so the addition must not be lost, nor take the
        // place of the maker's own Normal picture. Without it, Active would be derived from
        // Normal, and the inverted colours would be missing.
        icon.addPixmap(QPixmap::fromImage(other), QIcon::Active);
        QCOMPARE(imageOf(icon.pixmap(16, QIcon::Active)),
                 other.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(imageOf(icon.pixmap(16)), imageOf(sample(16)));
    }

    void standardPicturesOfButtonsAreTheStylesOwn_data() {
        QTest::addColumn<int>("picture");
        QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
        QTest::newRow("cancel") << int(QStyle::SP_DialogCancelButton);
        QTest::newRow("help") << int(QStyle::SP_DialogHelpButton);
    }
    void standardPicturesOfButtonsAreTheStylesOwn() {
        QFETCH(int, picture);
        QWidget dialog;
        const auto which = QStyle::StandardPixmap(picture);
        // Two buttons with the same picture, so that using it for the first is shown not to change
        // what the second gets.
        QPushButton* first = bitButton("First", "OK", which, {8, 8, 80, 26}, &dialog);
        QPushButton* second = bitButton("Second", "OK", which, {8, 40, 80, 26}, &dialog);
        const QIcon own = dialog.style()->standardIcon(which);
        for (QPushButton* button : {first, second})
            for (const int extent : {16, 32, 128})
                QCOMPARE(imageOf(button->icon().pixmap(extent)), imageOf(own.pixmap(extent)));
    }

    // The installed family renders as the family it stands for.
    void installedFamilyIsTheSubstitutedFont_data() {
        QTest::addColumn<QString>("family");
        for (const char* family : {"MS Sans Serif", "Times New Roman", "Courier", "Arial"})
            QTest::newRow(family) << QString(family);
    }
    void installedFamilyIsTheSubstitutedFont() {
        QFETCH(QString, family);
        const QString installed = installedFamily(family.toLatin1().constData());
        for (const bool bold : {false, true}) {
            QFont asked(family, 8);
            asked.setBold(bold);
            QFont named(installed, 8);
            named.setBold(bold);
            // QFontInfo describes the font actually chosen, not the one requested, so two
            // different names can compare equal here. The style name is checked too, because bold
            // could otherwise resolve to another face of the same family.
            QCOMPARE(QFontInfo(named).family(), QFontInfo(asked).family());
            QCOMPARE(QFontInfo(named).styleName(), QFontInfo(asked).styleName());
        }
        // Either a family the database lists, or the requested name handed back unchanged.
        QVERIFY(QFontDatabase::families().contains(installed) || installed == family);
    }
};

QTEST_MAIN(TestLazyIcon)
#include "tst_lazy_icon.moc"

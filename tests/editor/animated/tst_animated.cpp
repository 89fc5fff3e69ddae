// The animated picture control: its property rules, the frame timer, the
// tick and end rules, painting, and the mascot of the main window.

#include "animate.h"
#include "editor_fixture.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QPainter>
#include <QTest>

namespace {

// qRgb() sets alpha to 255, and pixel() of a Format_RGB32 image returns 255 there too, so these
// constants compare directly with painted pixels.
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Counts the paints of a control and the frames it announces.
struct Observed {
    int paints = 0;
    QList<int> frames;
};

// Watches a control from outside through an event filter and counts into an int it does not own,
// which must outlive it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int* paints) : paints_(paints) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++*paints_;
        // False passes the event on, so the control still paints itself.
        return false;
    }

private:
    int* paints_;
};

// A control on a shown window, so that its repaints can be counted.
struct Shown {
    // The member order matters: the control exists before the constructor shows the window, since
    // a child added to a visible window stays hidden, and observed exists before the counter that
    // takes its address. The window owns the control and deletes it.
    QWidget window;
    TAnimated* control = new TAnimated(&window);
    Observed observed;
    PaintCounter counter{&observed.paints};

    Shown() {
        window.resize(120, 60);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
        control->installEventFilter(&counter);
        control->setOnChangeFrame(
            [this](TAnimated* sender) { observed.frames.append(sender->Frame()); });
        // Showing the window causes paints of its own; they are dropped here so that a test starts
        // counting from zero.
        settle();
    }
    // Delivers the repaints requested so far and forgets them.
    void settle() {
        // The second pass delivers what handling the first may have posted, such as a paint
        // following an update request.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Assigned in place, so the address of observed.paints held by the counter stays valid.
        observed = {};
    }
    // Delivers pending repaints like settle() but keeps the count, so the result covers everything
    // since the last settle().
    int paintsNow() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return observed.paints;
    }
};

// A strip of frames of the given width, each filled with its own colour,
// with a silver pixel at the top left of each and a white one beside it.
QImage strip(int frameWidth, int height, const QList<QRgb>& colours) {
    // Frame i starts at x = i * frameWidth: with three colours and width 8 the image is 24 wide
    // and frame 2 starts at 16, with silver at 16 and white at 17. The width must be at least 2,
    // or the white pixel would fall outside its frame.
    QImage image(frameWidth * int(colours.size()), height, QImage::Format_RGB32);
    for (int i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < frameWidth; ++x)
                image.setPixel(i * frameWidth + x, y, colours[i]);
        image.setPixel(i * frameWidth, 0, kSilver);
        image.setPixel(i * frameWidth + 1, 0, kWhite);
    }
    return image;
}

// grab() renders the control into a picture even if it was never shown, so the painting tests need
// no window.
QImage painted(TAnimated* control) {
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Puts red in the lowest byte, the reverse of QRgb: yellow (255, 255, 0) becomes 255 + 255 * 256 =
// 65535. Alpha is left out, so the value is never negative and cannot be mistaken for "no
// transparent colour".
TAnimated::ColorRef valueOf(QRgb rgb) {
    return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16;
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// supplies rows. Each test builds its own control or editor, so none relies on the order.
class TestAnimated : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsDefaults() {
        TAnimated control;
        QCOMPARE(control.size(), QSize(30, 30));
        QCOMPARE(control.Interval(), 0);
        QCOMPARE(control.FrameCount(), 1);
        QCOMPARE(control.Frame(), 0);
        QVERIFY(control.BitMap().isNull());
        QVERIFY(!control.Play());
        QVERIFY(!control.Reverse());
        QVERIFY(control.Loop());
        QCOMPARE(control.TransparentColor(), -1);
        QVERIFY(!control.hasTimer());
        // With this attribute Qt does not clear the background before a paint, so the control has
        // to fill its whole area itself, even without a picture.
        QVERIFY(control.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    // A value at or above the count wraps by remainder, 7 % 3 = 1, but a negative one gives the
    // last frame whatever its size. The row with -5 tells this from a true modulo, which would
    // give 1 instead of 2; -1 gives 2 under both rules.
    void frameRule_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("-5 of 3 is the last") << 3 << 0 << -5 << 2;
        QTest::newRow("-1 of 3 is the last") << 3 << 1 << -1 << 2;
        QTest::newRow("7 of 3 is 1") << 3 << 0 << 7 << 1;
        QTest::newRow("3 of 3 is 0") << 3 << 1 << 3 << 0;
        QTest::newRow("2 of 3") << 3 << 0 << 2 << 2;
        QTest::newRow("the current frame") << 3 << 1 << 1 << 1;
        // 4 % 3 = 1 is already shown, so this counts as no change although the value passed
        // differs from the current frame.
        QTest::newRow("4 of 3 is the current") << 3 << 1 << 4 << 1;
        QTest::newRow("anything of 1 is 0") << 1 << 0 << 5 << 0;
        QTest::newRow("negative of 1 is 0") << 1 << 0 << -2 << 0;
    }
    void frameRule() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(int, value);
        QFETCH(int, expected);
        Shown shown;
        TAnimated* control = shown.control;
        // The count has to come first: with the default count of 1, setFrame(current) would end at
        // 0.
        control->setFrameCount(count);
        control->setFrame(current);
        shown.settle();
        control->setFrame(value);
        QCOMPARE(control->Frame(), expected);
        const bool changed = expected != current;
        QCOMPARE(shown.observed.frames, changed ? QList<int>{expected} : QList<int>{});
        // Only whether a repaint came is compared, since Qt may merge or repeat paint events.
        QCOMPARE(shown.paintsNow() > 0, changed);
    }

    void plainPropertiesChangeNothingElse() {
        Shown shown;
        TAnimated* control = shown.control;
        control->setFrameCount(3);
        control->setFrame(2);
        control->setInterval(100);
        shown.settle();
        // Fewer frames than the one shown: the frame stays where it is.
        control->setFrameCount(2);
        control->setReverse(true);
        control->setLoop(false);
        // Two frames allow 0 and 1, yet frame 2 is kept: lowering the count neither corrects nor
        // announces the frame.
        QCOMPARE(control->Frame(), 2);
        QVERIFY(!control->hasTimer());
        QVERIFY(shown.observed.frames.isEmpty());
        QCOMPARE(shown.paintsNow(), 0);
    }

    // A timer exists exactly while Play is on and Interval is above 0, in whichever order they are
    // set. The properties keep the values given, even ones that allow no timer, such as -10.
    void timerExistsWhilePlayingWithAnInterval() {
        TAnimated control;
        control.setPlay(true);
        QVERIFY(control.Play());
        QVERIFY(!control.hasTimer());
        control.setInterval(200);
        QVERIFY(control.hasTimer());
        QCOMPARE(control.timerPeriod(), 200);
        // A new interval takes effect on the running timer, without switching Play off and on.
        control.setInterval(50);
        QCOMPARE(control.timerPeriod(), 50);
        control.setInterval(0);
        QVERIFY(!control.hasTimer());
        QCOMPARE(control.Interval(), 0);
        control.setInterval(-10);
        QVERIFY(!control.hasTimer());
        QCOMPARE(control.Interval(), -10);
        control.setInterval(200);
        control.setPlay(false);
        QVERIFY(!control.hasTimer());
        // Stopping leaves the interval alone, which is why setPlay(true) below gets the 200 ms
        // timer back by itself.
        QCOMPARE(control.Interval(), 200);
        control.setPlay(true);
        QVERIFY(control.hasTimer());
        QCOMPARE(control.timerPeriod(), 200);
    }

    void armedControlStartsWithItsInterval() {
        Shown shown;
        TAnimated* control = shown.control;
        control->setFrameCount(3);
        control->setPlay(true);
        QVERIFY(!control->hasTimer());
        control->setInterval(20);
        QTRY_VERIFY(shown.observed.frames.size() >= 2);
        // Loop is on by default and the timer keeps running, so more than two frames may have
        // arrived by now; only the first two are certain.
        QCOMPARE(shown.observed.frames.mid(0, 2), QList<int>({1, 2}));
    }

    // Without Loop a run ends on the tick that reaches the last frame, or frame 0 in reverse. The
    // end is judged after the move: backwards from 0 the first tick goes to 2 and the run
    // continues through 1 to 0. The length of the frames list sets the number of ticks.
    void ticks_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QList<int>>("frames");   // after each tick
        QTest::addColumn<QList<bool>>("playing"); // after each tick
        QTest::newRow("forwards once")
            << 3 << 0 << false << false << QList<int>{1, 2} << QList<bool>{true, false};
        QTest::newRow("backwards once")
            << 3 << 0 << true << false << QList<int>{2, 1, 0} << QList<bool>{true, true, false};
        QTest::newRow("forwards in a loop") << 3 << 0 << false << true << QList<int>{1, 2, 0, 1, 2}
                                            << QList<bool>{true, true, true, true, true};
        QTest::newRow("backwards in a loop") << 3 << 0 << true << true << QList<int>{2, 1, 0, 2}
                                             << QList<bool>{true, true, true, true};
        QTest::newRow("one frame, once")
            << 1 << 0 << false << false << QList<int>{0} << QList<bool>{false};
        QTest::newRow("one frame, once, backwards")
            << 1 << 0 << true << false << QList<int>{0} << QList<bool>{false};
        QTest::newRow("one frame in a loop")
            << 1 << 0 << false << true << QList<int>{0, 0} << QList<bool>{true, true};
        // Starting on the last frame does not end the run at once: the first tick wraps to 0 and a
        // full pass follows.
        QTest::newRow("forwards once from the last frame")
            << 3 << 2 << false << false << QList<int>{0, 1, 2} << QList<bool>{true, true, false};
    }
    void ticks() {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(bool, reverse);
        QFETCH(bool, loop);
        QFETCH(QList<int>, frames);
        QFETCH(QList<bool>, playing);
        Shown shown;
        TAnimated* control = shown.control;
        control->setFrameCount(count);
        control->setFrame(start);
        control->setReverse(reverse);
        control->setLoop(loop);
        // The interval is long because the test calls tick() itself; a timer firing in between
        // would add a step. It must still be above 0 for hasTimer() to follow Play().
        control->setInterval(1000);
        control->setPlay(true);
        shown.settle();
        QList<int> seen;
        QList<bool> running;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            control->tick();
            seen.append(control->Frame());
            running.append(control->Play());
            // The tick that ends the run must also remove the timer, not leave it for a later one.
            QCOMPARE(control->hasTimer(), control->Play());
        }
        QCOMPARE(seen, frames);
        QCOMPARE(running, playing);
        if (count == 1) {
            // Nothing moves: no notification, no repaint.
            QVERIFY(shown.observed.frames.isEmpty());
            QCOMPARE(shown.paintsNow(), 0);
        }
    }

    void runStopsFromInsideItsOwnTick() {
        Shown shown;
        TAnimated* control = shown.control;
        control->setFrameCount(3);
        control->setLoop(false);
        control->setInterval(5);
        control->setPlay(true);
        // Here the real timer drives the ticks, so the run ends and its timer goes away while that
        // timer's event is being handled.
        QTRY_VERIFY(!control->Play());
        QVERIFY(!control->hasTimer());
        QCOMPARE(control->Frame(), 2);
        // The whole list can be compared, because after frame 2 no timer is left to add another.
        QCOMPARE(shown.observed.frames, QList<int>({1, 2}));
    }

    void bitmapIsCopiedAndSetsTheHeight_data() {
        QTest::addColumn<QSize>("stripSize");
        QTest::addColumn<int>("height");
        QTest::newRow("a strip of 32") << QSize(99, 32) << 32;
        QTest::newRow("a strip of 7") << QSize(10, 7) << 7;
        // A QImage of size 0 by 0 is null; the control then takes its default height of 30 instead
        // of collapsing to 0.
        QTest::newRow("height 0") << QSize(0, 0) << 30;
    }
    void bitmapIsCopiedAndSetsTheHeight() {
        QFETCH(QSize, stripSize);
        QFETCH(int, height);
        TAnimated control;
        // Height 12 matches no expected height, so each row passes only if setBitMap() sets it.
        // The width stays 33 even for a strip 99 or 10 wide.
        control.resize(33, 12);
        QImage picture(stripSize, QImage::Format_RGB32);
        picture.fill(kYellow);
        control.setBitMap(picture);
        QCOMPARE(control.size(), QSize(33, height));
        QCOMPARE(control.BitMap().size(), stripSize);
        if (!picture.isNull()) {
            // The caller's picture stays the caller's.
            picture.fill(kBlack);
            // QImage copies share their data until one is written to; the fill above must not show
            // through in the control.
            QCOMPARE(control.BitMap().pixel(0, 0), kYellow);
        }
    }

    void emptyStripPaintsWhite() {
        TAnimated control;
        control.resize(12, 9);
        // A transparent colour is set to show that it makes no difference without a picture: the
        // area is white, not the palette's background.
        control.setTransparentColor(valueOf(kSilver));
        const QImage image = painted(&control);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), kWhite);
    }

    void paintsTheFrameAtWidthTimesFrame_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<TAnimated::ColorRef>("transparent");
        QTest::addColumn<bool>("silverShows");
        QTest::newRow("frame 0, no transparency") << 0 << -1 << true;
        QTest::newRow("frame 2, no transparency") << 2 << -1 << true;
        // Any negative value means no transparency, not just the default -1.
        QTest::newRow("frame 1, any negative value") << 1 << -42 << true;
        QTest::newRow("frame 1, silver transparent") << 1 << valueOf(kSilver) << false;
        // The strip contains no black, so nothing becomes transparent and the silver pixel stays.
        QTest::newRow("frame 2, another colour transparent") << 2 << valueOf(kBlack) << true;
    }
    void paintsTheFrameAtWidthTimesFrame() {
        QFETCH(int, frame);
        QFETCH(TAnimated::ColorRef, transparent);
        QFETCH(bool, silverShows);
        const QList<QRgb> colours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        TAnimated control;
        QPalette palette = control.palette();
        // This colour occurs nowhere in the strip, so finding it at a pixel proves that the
        // background shows through there.
        const QColor background(10, 20, 30);
        palette.setColor(control.backgroundRole(), background);
        control.setPalette(palette);
        // The control's width selects the part of the strip: frame 2 is drawn from x = 8 * 2 = 16,
        // so the control's pixel (7, 4) is the strip's (23, 4).
        control.resize(8, 5);
        control.setFrameCount(3);
        control.setBitMap(strip(8, 5, colours));
        control.setFrame(frame);
        control.setTransparentColor(transparent);
        const QImage image = painted(&control);
        QCOMPARE(image.size(), QSize(8, 5));
        QCOMPARE(image.pixel(0, 0), silverShows ? kSilver : background.rgb());
        QCOMPARE(image.pixel(7, 4), colours[frame]);
        // Transparency applies to the exact colour; the white neighbour of the silver pixel is
        // painted in every row.
        QCOMPARE(image.pixel(1, 0), kWhite);
        QCOMPARE(image.pixel(2, 0), colours[frame]);
    }

    void transparentColourRepaintsOnlyWhenItChanges() {
        Shown shown;
        shown.control->setTransparentColor(-1);
        // -1 is already the default, so setting it requests nothing. The count of 0 here also
        // means that the paints found below come from the silver value alone.
        QCOMPARE(shown.paintsNow(), 0);
        shown.control->setTransparentColor(valueOf(kSilver));
        QVERIFY(shown.paintsNow() > 0);
        QCOMPARE(shown.control->TransparentColor(), valueOf(kSilver));
    }

    void mascotOfTheMainWindow() {
        EditorFixture editor(false);
        TAnimated* mascot = editor.main->mascot();
        QCOMPARE(mascot->objectName(), QString("Animated1"));
        QCOMPARE(mascot->parentWidget()->objectName(), QString("Panel5"));
        QCOMPARE(mascot->geometry(), QRect(24, 0, 33, 32));
        QCOMPARE(mascot->toolTip(), QString("...das ist \"Flitz\"!"));
        QCOMPARE(mascot->Interval(), 200);
        QCOMPARE(mascot->FrameCount(), 3);
        QVERIFY(mascot->Reverse());
        QVERIFY(mascot->Loop());
        QCOMPARE(mascot->TransparentColor(), valueOf(kSilver));
        // It plays from the creation of the main window.
        QVERIFY(mascot->Play());
        QCOMPARE(mascot->timerPeriod(), 200);

        const QImage strip = mascot->BitMap();
        QCOMPARE(strip.size(), QSize(99, 32));
        // colorCount() is 0 for an image without a colour table, so this demands a palette picture
        // of at most 16 colours.
        QVERIFY(strip.colorCount() > 0 && strip.colorCount() <= 16);
        QList<QImage> frames;
        for (int i = 0; i < 3; ++i) {
            // The frames are cut at x = 0, 33 and 66, which together fill the 99 pixels of the
            // strip.
            const QImage frame =
                strip.copy(i * 33, 0, 33, 32).convertToFormat(QImage::Format_RGB32);
            frames.append(frame);
            QCOMPARE(frame.pixel(0, 0), kSilver);
            QCOMPARE(frame.pixel(32, 31), kSilver);
            int yellow = 0;
            int black = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 33; ++x) {
                    yellow += frame.pixel(x, y) == kYellow;
                    black += frame.pixel(x, y) == kBlack;
                }
            // A frame has 33 * 32 = 1056 pixels: more than 264 must be yellow and more than 105
            // black. These rough bounds recognise the picture without fixing each pixel.
            QVERIFY2(yellow > 33 * 32 / 4, "a yellow sign");
            QVERIFY2(black > 33 * 32 / 10, "a black figure");
        }
        QVERIFY(frames[0] != frames[1] && frames[1] != frames[2] && frames[0] != frames[2]);

        // Backwards, round and round.
        QList<int> seen;
        // The ticks are made by hand. The expected list holds only if the mascot still stands on
        // frame 0, so the event loop must not run long enough before this for its 200 ms timer to
        // fire.
        for (int i = 0; i < 4; ++i) {
            mascot->tick();
            seen.append(mascot->Frame());
        }
        QCOMPARE(seen, QList<int>({2, 1, 0, 2}));
        QVERIFY(mascot->Play());
    }

    // Switching the option off returns the mascot to frame 0. From frame 2 that is a change and is
    // announced once; from frame 0 nothing moves and nothing is announced.
    void mascotFollowsTheOption_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QList<int>>("announced");
        QTest::newRow("switched off on frame 2") << 2 << QList<int>{0};
        QTest::newRow("switched off on frame 0") << 0 << QList<int>{};
    }
    void mascotFollowsTheOption() {
        QFETCH(int, frame);
        QFETCH(QList<int>, announced);
        EditorFixture editor;
        TAnimated* mascot = editor.main->mascot();
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        // Set before the handler is installed, so that this change does not appear among the
        // announced frames.
        mascot->setFrame(frame);
        QList<int> frames;
        mascot->setOnChangeFrame([&frames](TAnimated* sender) { frames.append(sender->Frame()); });
        // The answer has to be in place before choose(), as the effect is checked right after that
        // call. It clears the box and closes the dialog without pressing a button, so closing
        // alone must apply the option.
        editor.questions.dialogAnswers = {[settings](QDialog* dialog) {
            settings->CheckBox5->setChecked(false);
            dialog->close();
            return dialog->result();
        }};
        editor.choose("Einstellungen1");
        QVERIFY(!mascot->Play());
        QVERIFY(!mascot->hasTimer());
        QCOMPARE(mascot->Frame(), 0);
        QCOMPARE(frames, announced);

        editor.questions.dialogAnswers = {[settings](QDialog* dialog) {
            settings->CheckBox5->setChecked(true);
            dialog->close();
            return dialog->result();
        }};
        editor.choose("Einstellungen1");
        QVERIFY(mascot->Play());
        // Nothing here sets the interval again: the 200 ms must have survived the time the mascot
        // was switched off.
        QCOMPARE(mascot->timerPeriod(), 200);
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this .cpp file rather than in a header.
QTEST_MAIN(TestAnimated)
#include "tst_animated.moc"

/*
 * Delays the making of an icon by giving QIcon an engine that holds just the function for it.
 * Drawing, questions about pictures, sizes or the name, and added pictures go through one
 * accessor, which runs the function the first time and hands out the kept icon afterwards. The
 * null test and copying do without it.
 */
#include "lazy_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace {

// Hands every request on to the icon made at the first one.
class MadeWhenNeeded : public QIconEngine {
public:
    explicit MadeWhenNeeded(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // QIcon multiplies the size by the ratio again, so it is divided first: 64 by 64 at scale
        // 2 becomes 32 by 32 at ratio 2.
        return made().pixmap(size / scale, scale, mode, state);
    }
    // The size, in device pixels, of the picture given for that size.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made().pixmap(size, 1.0, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made().availableSizes(mode, state);
    }
    QString iconName() override { return made().name(); }
    bool isNull() override { return false; }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        made().addFile(fileName, size, mode, state);
    }
    // A copy taken before the first use carries the function along and calls it again for itself.
    QIconEngine* clone() const override { return new MadeWhenNeeded(*this); }

private:
    QIcon& made() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_; // empty once the icon is made
    QIcon icon_;
};

} // namespace

QIcon iconMadeWhenNeeded(std::function<QIcon()> make) {
    return QIcon(new MadeWhenNeeded(std::move(make)));
}

#include "help_viewer.h"

#include "help_engine.h"
#include "modal_questions.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QVBoxLayout>

namespace {

bool isHelpUrl(const QUrl& url) {
    return url.scheme() == QLatin1String("qthelp");
}

// Links of these kinds leave the help file: the desktop opens them.
bool isExternalUrl(const QUrl& url) {
    static const QStringList schemes = {"http", "https", "mailto", "ftp"};
    return schemes.contains(url.scheme().toLower());
}

// The index field hands the arrow keys to the index list, so one can type a
// few letters, pick an entry below and press Return.
class IndexFieldKeys : public QObject {
public:
    IndexFieldKeys(QHelpIndexWidget* index, QObject* parent) : QObject(parent), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(index_, event);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QHelpIndexWidget* index_;
};

// Qt's help widgets (the search page) speak the program's language; their
// texts are loaded with the first help window, not at start-up.
void installHelpWidgetTexts() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance())
        return;
    installed = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), "qt_help", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setObjectName("HelpBrowser");
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (isHelpUrl(name))
        return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    if (isExternalUrl(url)) {
        // The topic stays; a link that nothing on the desktop opens says so.
        if (!QDesktopServices::openUrl(url))
            questions().messageBox(
                window(), {QCoreApplication::applicationName(),
                           QString("Der Verweis %1 kann nicht geöffnet werden: Es ließ sich kein "
                                   "Browser starten, der ihn zeigt.")
                               .arg(url.toString()),
                           BoxIcon::Exclamation, BoxButtons::Ok});
        return;
    }
    QTextBrowser::doSetSource(url, type);
}

HelpViewer::HelpViewer() = default;

HelpViewer::~HelpViewer() = default;

std::unique_ptr<HelpViewer> HelpViewer::open(const QString& helpFile, QString& failure) {
    installHelpWidgetTexts();
    std::unique_ptr<HelpViewer> viewer(new HelpViewer);
    if (!viewer->load(helpFile, failure))
        return nullptr;
    viewer->build();
    return viewer;
}

// Qt's help engine reads compiled help files through a collection file of
// its own; the viewer keeps one in a temporary directory for the run, so the
// help file itself is only read.
bool HelpViewer::load(const QString& helpFile, QString& failure) {
    const QString name = QFileInfo(helpFile).fileName();
    failure =
        QCoreApplication::translate("HelpViewer", "Die Hilfedatei %1 ist beschädigt und kann nicht "
                                                  "gelesen werden.")
            .arg(name);
    if (!collectionDir_.isValid())
        return false;
    namespace_ = QHelpEngineCore::namespaceName(helpFile);
    if (namespace_.isEmpty())
        return false;
    engine_ = new QHelpEngine(collectionDir_.filePath("help.qhc"), this);
    engine_->setReadOnly(false);
    engine_->setUsesFilterEngine(true);
    // Made before the file is registered, the search engine indexes it in
    // the background as soon as the engine is set up.
    engine_->searchEngine();
    if (!engine_->setupData() || !engine_->registerDocumentation(helpFile))
        return false;
    return !engine_->documentsForIdentifier(help::ContentsTopic).isEmpty();
}

void HelpViewer::build() {
    setObjectName("HelpViewer");
    setWindowTitle(QCoreApplication::applicationName() + " Hilfe");
    browser_ = new HelpBrowser(engine_, this);
    tabs_ = new QTabWidget;
    tabs_->setObjectName("HelpTabs");
    tabs_->addTab(engine_->contentWidget(), "&Inhalt");
    tabs_->addTab(buildIndexPage(), "In&dex");
    tabs_->addTab(buildSearchPage(), "&Suchen");

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({230, 530});
    setCentralWidget(splitter);
    buildToolBar();
    resize(760, 560);

    connect(engine_->contentWidget(), &QHelpContentWidget::linkActivated, this,
            &HelpViewer::showUrl);
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        engine_->contentWidget()->expandToDepth(0);
        selectInContents(browser_->source());
    });
    // The field of the page in front takes the typing.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        QWidget* field = tab == 1 ? indexField_ : tabs_->widget(tab)->findChild<QLineEdit*>();
        if (field)
            field->setFocus();
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::selectInContents);
}

QWidget* HelpViewer::buildIndexPage() {
    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName("HelpIndex");
    indexField_ = new QLineEdit;
    indexField_->setObjectName("HelpIndexField");
    indexField_->setPlaceholderText("Suchbegriff eingeben");
    indexField_->installEventFilter(new IndexFieldKeys(index, indexField_));
    connect(indexField_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(indexField_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // The index is made in the background; a keyword typed before it was
    // ready narrows it once it is.
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, index,
            [this, index] { index->filterIndices(indexField_->text()); });
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document) { showUrl(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents) {
                if (!documents.isEmpty())
                    showUrl(documents.first().url);
            });

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(indexField_);
    layout->addWidget(index);
    return page;
}

QWidget* HelpViewer::buildSearchPage() {
    QHelpSearchEngine* search = engine_->searchEngine();
    QHelpSearchQueryWidget* query = search->queryWidget();
    QHelpSearchResultWidget* results = search->resultWidget();
    query->setObjectName("HelpSearchQuery");
    results->setObjectName("HelpSearchResults");
    connect(query, &QHelpSearchQueryWidget::search, search,
            [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpViewer::showUrl);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(query);
    layout->addWidget(results, 1);
    return page;
}

void HelpViewer::buildToolBar() {
    QToolBar* bar = addToolBar("Navigation");
    bar->setObjectName("HelpToolBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* back = bar->addAction("&Zurück", browser_, &QTextBrowser::backward);
    back->setObjectName("HelpBack");
    back->setShortcut(QKeySequence::Back);
    back->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = bar->addAction("&Vorwärts", browser_, &QTextBrowser::forward);
    forward->setObjectName("HelpForward");
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    bar->addSeparator();
    bar->addAction("&Inhalt", this, &HelpViewer::showContents)->setObjectName("HelpContents");
    bar->addAction("&Index", this, [this] { showIndex(indexField_->text()); })
        ->setObjectName("HelpShowIndex");
}

void HelpViewer::showUrl(const QUrl& url) {
    if (browser_->source() != url)
        browser_->setSource(url);
}

void HelpViewer::bringToFront() {
    // At its first showing the window stands at the right edge of the screen,
    // beside the dialogs, which the program centres; from then on it stays
    // where the user puts it.
    if (!placed_) {
        placed_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(std::max(area.left(), area.right() - frameGeometry().width() + 1), area.top());
        }
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void HelpViewer::selectInContents(const QUrl& url) {
    QHelpContentWidget* contents = engine_->contentWidget();
    const QModelIndex index = contents->indexOf(url);
    if (index.isValid())
        contents->setCurrentIndex(index);
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    showTopic(help::ContentsTopic);
}

void HelpViewer::showIndex(const QString& keyword) {
    // Beside an index opened first stands the contents page, not an empty pane.
    if (browser_->source().isEmpty())
        showTopic(help::ContentsTopic);
    tabs_->setCurrentIndex(1);
    indexField_->setText(keyword);
    engine_->indexWidget()->filterIndices(keyword);
    bringToFront();
    indexField_->setFocus();
}

bool HelpViewer::showTopic(const QString& id) {
    const QList<QHelpLink> documents = engine_->documentsForIdentifier(id.toLower());
    if (documents.isEmpty())
        return false;
    showUrl(documents.first().url);
    bringToFront();
    return true;
}

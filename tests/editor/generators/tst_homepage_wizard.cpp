#include <QTest>
class TestHomepageWizard : public QObject { Q_OBJECT };
QTEST_MAIN(TestHomepageWizard)
#include "tst_homepage_wizard.moc"

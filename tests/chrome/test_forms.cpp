// The designer-style forms: the page stack and the right column.

#include "gui/uis/columns/ui_right_column.h"
#include "gui/uis/pages/ui_main_pages.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace vestrel;

namespace {
QMargins margins(QLayout* layout) {
    return layout->contentsMargins();
}
// The 5-pixel margins the forms set on their own layouts.
const QMargins kFive(5, 5, 5, 5);
} // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    // setupUi gives the host the form's class name only when the host has none, keeps a name
    // already given, and always sets the title "Form".
    void hostName_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pages, unnamed host") << "pages"
                                             << ""
                                             << "MainPages";
        QTest::newRow("pages, named host") << "pages"
                                           << "frame_x"
                                           << "frame_x";
        QTest::newRow("right column, unnamed host") << "right"
                                                    << ""
                                                    << "RightColumn";
        QTest::newRow("right column, named host") << "right"
                                                  << "content_area_right_bg_frame"
                                                  << "content_area_right_bg_frame";
    }
    void hostName() {
        QFETCH(QString, form);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFrame host;
        host.setObjectName(given);
        // Both forms are constructed, but only the one under test is set up on the host.
        Ui_MainPages pages;
        Ui_RightColumn right;
        if (form == "pages")
            pages.setupUi(&host);
        else
            right.setupUi(&host);
        QCOMPARE(host.objectName(), expected);
        QCOMPARE(host.windowTitle(), QStringLiteral("Form"));
    }

    void pagesForm() {
        QFrame host;
        Ui_MainPages form;
        form.setupUi(&host);

        QCOMPARE(form.pages->count(), 3);
        QCOMPARE(form.pages->widget(0), form.page_1);
        QCOMPARE(form.pages->widget(1), form.page_2);
        QCOMPARE(form.pages->widget(2), form.page_3);
        // The third page is the one shown after setup.
        QCOMPARE(form.pages->currentIndex(), 2);
        QCOMPARE(form.pages->currentWidget(), form.page_3);
        // Each widget is found by its object name under the host, which proves that setupUi both
        // named and parented it.
        for (QWidget* w :
             {static_cast<QWidget*>(form.pages), form.page_1, form.page_2, form.page_3})
            QCOMPARE(host.findChild<QWidget*>(w->objectName()), w);

        QCOMPARE(form.page_1->styleSheet(), QStringLiteral("font-size: 14pt"));
        QCOMPARE(form.page_2->styleSheet(), QString());
        QCOMPARE(form.page_3->styleSheet(), QStringLiteral("QFrame {\n\tfont-size: 16pt;\n}"));

        QCOMPARE(form.main_pages_layout->spacing(), 0);
        QCOMPARE(margins(form.main_pages_layout), kFive);
        for (QVBoxLayout* l : {form.page_1_layout, form.page_2_layout}) {
            QCOMPARE(l->spacing(), 5);
            QCOMPARE(margins(l), kFive);
        }
        // The third page's layout keeps what Qt gives any new layout on a child widget.
        QWidget top;
        QWidget child(&top);
        auto* fresh = new QVBoxLayout(&child);
        QCOMPARE(form.page_3_layout->spacing(), fresh->spacing());
        QCOMPARE(margins(form.page_3_layout), margins(fresh));
        QCOMPARE(form.page_3_layout->objectName(), QStringLiteral("page_3_layout"));

        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A 300 x 200 host less 5 px on each side leaves the stack at (5, 5), 290 x 190.
        QCOMPARE(form.pages->geometry(), QRect(5, 5, 290, 190));
    }

    void rightColumnForm() {
        QFrame host;
        Ui_RightColumn form;
        form.setupUi(&host);

        // Two menus, with the second shown; each menu's layout puts its button slot first and its
        // labels after.
        QCOMPARE(form.menus->count(), 2);
        QCOMPARE(form.menus->widget(0), form.menu_1);
        QCOMPARE(form.menus->widget(1), form.menu_2);
        QCOMPARE(form.menus->currentWidget(), form.menu_2);
        QCOMPARE(form.verticalLayout->indexOf(form.btn_1_widget), 0);
        QCOMPARE(form.verticalLayout->indexOf(form.label_1), 1);
        QCOMPARE(form.verticalLayout_2->indexOf(form.btn_2_widget), 0);
        QCOMPARE(form.verticalLayout_2->indexOf(form.label_2), 1);
        QCOMPARE(form.verticalLayout_2->indexOf(form.label_3), 2);

        const QString example = QStringLiteral(
            "This is just an example menu.\nAdd Qt Widgets or your custom widgets here.");
        QCOMPARE(form.label_1->text(), QStringLiteral("Menu 1 - Right Menu"));
        QCOMPARE(form.label_2->text(), QStringLiteral("Menu 2 - Right Menu"));
        QCOMPARE(form.label_3->text(), example);
        // The point sizes agree with the font-size style sheets the labels carry.
        QCOMPARE(form.label_1->font().pointSize(), 16);
        QCOMPARE(form.label_2->font().pointSize(), 16);
        QCOMPARE(form.label_3->font().pointSize(), 9);
        QCOMPARE(form.label_1->styleSheet(), QStringLiteral("font-size: 16pt"));
        QCOMPARE(form.label_3->styleSheet(), QStringLiteral("font-size: 9pt"));
        QVERIFY(form.label_3->wordWrap());
        QCOMPARE(form.label_2->alignment(), Qt::AlignCenter);

        // Retranslating applies the same strings again, so texts and title stay unchanged.
        form.retranslateUi(&host);
        QCOMPARE(form.label_1->text(), QStringLiteral("Menu 1 - Right Menu"));
        QCOMPARE(form.label_3->text(), example);
        QCOMPARE(host.windowTitle(), QStringLiteral("Form"));

        // setupUi sizes the host 240 x 600: slots are 40 high and span the page
        // less the form's and the page's 5-px margins.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.size(), QSize(240, 600));
        // Width 240 − 4 × 5 = 220, placed 5 px in from the page's corner.
        QCOMPARE(form.btn_2_widget->geometry(), QRect(5, 5, 220, 40));
        // The slot holds nothing but its layout.
        QCOMPARE(form.btn_2_widget->children().size(), 1); // its empty layout only
        form.menus->setCurrentWidget(form.menu_1);
        // The newly shown menu may be laid out only after events are processed, so the comparison
        // is retried.
        QTRY_COMPARE(form.btn_1_widget->geometry(), QRect(5, 5, 220, 40));
    }
};

// Needs a full application object because real widgets are shown.
QTEST_MAIN(FormsTest)
#include "test_forms.moc"

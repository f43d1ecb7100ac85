// The designer-style forms: the page stack and the side columns.

#include "gui/uis/columns/ui_left_column.h"
#include "gui/uis/columns/ui_right_column.h"
#include "gui/uis/pages/ui_main_pages.h"

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace vestrel;

namespace {
// Returns the layout's contentsMargins so each margin check fits on one line against kFive.
QMargins margins(QLayout* layout) {
    return layout->contentsMargins();
}
// The 5-px margin on every side that the pages layout and the first two page layouts must have.
const QMargins kFive(5, 5, 5, 5);

// Every object of a form carries the name of the member that holds it, and
// each button slot has its own empty layout, 40 px high in its page's layout.
struct Member {
    QObject* object;
    const char* name;
};
// A null pointer fails before its name is read. QVERIFY2 and QCOMPARE return from this helper
// only: the failure is recorded, the remaining members go unchecked, and the calling test keeps
// running.
void checkMembers(const QList<Member>& members) {
    for (const Member& m : members) {
        QVERIFY2(m.object, m.name);
        QCOMPARE(m.object->objectName(), QLatin1String(m.name));
    }
}
// Checks one button slot: its position in the page layout, that its layout is the form's own
// member and holds nothing, and that minimum and maximum height are both 40, so the slot cannot
// grow or shrink.
void checkSlot(QVBoxLayout* pageLayout, int index, QWidget* slot, QVBoxLayout* layout) {
    QCOMPARE(pageLayout->indexOf(slot), index);
    QCOMPARE(slot->layout(), layout);
    QCOMPARE(layout->count(), 0);
    QCOMPARE(slot->minimumHeight(), 40);
    QCOMPARE(slot->maximumHeight(), 40);
}
} // namespace

class FormsTest : public QObject {
    Q_OBJECT
private slots:
    // An empty host name is replaced by the form's default name, and a name already set is kept.
    // For example "frame_x" stays "frame_x", while "" becomes "MainPages" or "RightColumn".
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
    // Both forms are declared, but only the one the row names is set up on the host, so each row
    // sees one form's effect on the host name.
    void hostName() {
        QFETCH(QString, form);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFrame host;
        host.setObjectName(given);
        Ui_MainPages pages;
        Ui_RightColumn right;
        if (form == "pages")
            pages.setupUi(&host);
        else
            right.setupUi(&host);
        QCOMPARE(host.objectName(), expected);
        // Both forms give the host the same window title.
        QCOMPARE(host.windowTitle(), QStringLiteral("Form"));
    }

    void pagesForm() {
        QFrame host;
        Ui_MainPages form;
        form.setupUi(&host);

        // The three pages sit in the stack in order, and the third one is current after setup.
        QCOMPARE(form.pages->count(), 3);
        QCOMPARE(form.pages->widget(0), form.page_1);
        QCOMPARE(form.pages->widget(1), form.page_2);
        QCOMPARE(form.pages->widget(2), form.page_3);
        QCOMPARE(form.pages->currentIndex(), 2);
        QCOMPARE(form.pages->currentWidget(), form.page_3);
        // The static_cast gives the braced list one element type, because pages is a
        // QStackedWidget* and the pages are QWidget*. Each widget is then found by name under the
        // host, which proves it is a named descendant of the host.
        for (QWidget* w :
             {static_cast<QWidget*>(form.pages), form.page_1, form.page_2, form.page_3})
            QCOMPARE(host.findChild<QWidget*>(w->objectName()), w);

        // Only pages 1 and 3 carry a style sheet. Page 3's sheet is scoped to QFrame and keeps its
        // newline and tab.
        QCOMPARE(form.page_1->styleSheet(), QStringLiteral("font-size: 14pt"));
        QCOMPARE(form.page_2->styleSheet(), QString());
        QCOMPARE(form.page_3->styleSheet(), QStringLiteral("QFrame {\n\tfont-size: 16pt;\n}"));

        // The outer layout has no spacing, but it keeps the 5-px margins.
        QCOMPARE(form.main_pages_layout->spacing(), 0);
        QCOMPARE(margins(form.main_pages_layout), kFive);
        for (QVBoxLayout* l : {form.page_1_layout, form.page_2_layout}) {
            QCOMPARE(l->spacing(), 5);
            QCOMPARE(margins(l), kFive);
        }
        // The third page's layout keeps what Qt gives any new layout on a child widget.
        QWidget top;
        // The child is declared after top, so it is destroyed first. The fresh layout belongs to
        // child and is destroyed with it.
        QWidget child(&top);
        auto* fresh = new QVBoxLayout(&child);
        QCOMPARE(form.page_3_layout->spacing(), fresh->spacing());
        QCOMPARE(margins(form.page_3_layout), margins(fresh));
        // Page 3's layout is still named, even though its spacing and margins are left at their
        // defaults.
        QCOMPARE(form.page_3_layout->objectName(), QStringLiteral("page_3_layout"));

        // With a 300 x 200 host and the 5-px outer margins, the stack gets 300 − 2×5 = 290 by 200
        // − 2×5 = 190, placed at (5, 5).
        host.resize(300, 200);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(form.pages->geometry(), QRect(5, 5, 290, 190));
    }

    void rightColumnForm() {
        QFrame host;
        Ui_RightColumn form;
        form.setupUi(&host);

        // Two menus in order, with the second current after setup.
        QCOMPARE(form.menus->count(), 2);
        QCOMPARE(form.menus->widget(0), form.menu_1);
        QCOMPARE(form.menus->widget(1), form.menu_2);
        QCOMPARE(form.menus->currentWidget(), form.menu_2);
        // Each menu's layout puts its button slot first, then its labels in order.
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
        // Each label's point size agrees with its own style sheet: 16 for the titles and 9 for the
        // wrapped example text.
        QCOMPARE(form.label_1->font().pointSize(), 16);
        QCOMPARE(form.label_2->font().pointSize(), 16);
        QCOMPARE(form.label_3->font().pointSize(), 9);
        QCOMPARE(form.label_1->styleSheet(), QStringLiteral("font-size: 16pt"));
        QCOMPARE(form.label_3->styleSheet(), QStringLiteral("font-size: 9pt"));
        QVERIFY(form.label_3->wordWrap());
        QCOMPARE(form.label_2->alignment(), Qt::AlignCenter);

        // retranslateUi sets the same strings again, so a second call changes neither the labels
        // nor the title.
        form.retranslateUi(&host);
        QCOMPARE(form.label_1->text(), QStringLiteral("Menu 1 - Right Menu"));
        QCOMPARE(form.label_3->text(), example);
        QCOMPARE(host.windowTitle(), QStringLiteral("Form"));

        // setupUi sizes the host 240 x 600: slots are 40 high and span the page
        // less the form's and the page's 5-px margins.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.size(), QSize(240, 600));
        // The 220 width comes from 240 − 2×5 (form margins) − 2×5 (page margins). The x of 5 is
        // relative to the menu page, and menu_2 is laid out because it is current.
        QCOMPARE(form.btn_2_widget->geometry(), QRect(5, 5, 220, 40));
        QCOMPARE(form.btn_2_widget->children().size(), 1); // its empty layout only
        form.menus->setCurrentWidget(form.menu_1);
        // menu_1 was hidden until now, so its layout runs on a later event pass; QTRY_COMPARE
        // waits for it.
        QTRY_COMPARE(form.btn_1_widget->geometry(), QRect(5, 5, 220, 40));
    }

    // The two column forms are built by one builder from their slot lists.
    void columnFormMembers() {
        // The left column has four slots, three on menu_1 and one on menu_2. The right column has
        // one slot per menu.
        QFrame leftHost;
        Ui_LeftColumn left;
        left.setupUi(&leftHost);
        checkMembers({{left.main_pages_layout, "main_pages_layout"},
                      {left.menus, "menus"},
                      {left.menu_1, "menu_1"},
                      {left.verticalLayout, "verticalLayout"},
                      {left.btn_1_widget, "btn_1_widget"},
                      {left.btn_1_layout, "btn_1_layout"},
                      {left.btn_2_widget, "btn_2_widget"},
                      {left.btn_2_layout, "btn_2_layout"},
                      {left.btn_3_widget, "btn_3_widget"},
                      {left.btn_3_layout, "btn_3_layout"},
                      {left.label_1, "label_1"},
                      {left.menu_2, "menu_2"},
                      {left.verticalLayout_2, "verticalLayout_2"},
                      {left.btn_4_widget, "btn_4_widget"},
                      {left.btn_4_layout, "btn_4_layout"},
                      {left.label_2, "label_2"},
                      {left.label_3, "label_3"}});
        checkSlot(left.verticalLayout, 0, left.btn_1_widget, left.btn_1_layout);
        checkSlot(left.verticalLayout, 1, left.btn_2_widget, left.btn_2_layout);
        checkSlot(left.verticalLayout, 2, left.btn_3_widget, left.btn_3_layout);
        checkSlot(left.verticalLayout_2, 0, left.btn_4_widget, left.btn_4_layout);
        // The last slot of each menu belongs to that menu page, not to another page or to the
        // stack.
        QCOMPARE(left.btn_3_widget->parentWidget(), left.menu_1);
        QCOMPARE(left.btn_4_widget->parentWidget(), left.menu_2);

        QFrame rightHost;
        Ui_RightColumn right;
        right.setupUi(&rightHost);
        checkMembers({{right.main_pages_layout, "main_pages_layout"},
                      {right.menus, "menus"},
                      {right.menu_1, "menu_1"},
                      {right.verticalLayout, "verticalLayout"},
                      {right.btn_1_widget, "btn_1_widget"},
                      {right.btn_1_layout, "btn_1_layout"},
                      {right.label_1, "label_1"},
                      {right.menu_2, "menu_2"},
                      {right.verticalLayout_2, "verticalLayout_2"},
                      {right.btn_2_widget, "btn_2_widget"},
                      {right.btn_2_layout, "btn_2_layout"},
                      {right.label_2, "label_2"},
                      {right.label_3, "label_3"}});
        checkSlot(right.verticalLayout, 0, right.btn_1_widget, right.btn_1_layout);
        checkSlot(right.verticalLayout_2, 0, right.btn_2_widget, right.btn_2_layout);
        QCOMPARE(right.btn_1_widget->parentWidget(), right.menu_1);
        QCOMPARE(right.btn_2_widget->parentWidget(), right.menu_2);
    }
};

QTEST_MAIN(FormsTest)
#include "test_forms.moc"

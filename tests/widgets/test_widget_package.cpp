/*
 * Checks the widgets package header. It covers the compile-time list of exported classes and their
 * order, the classes kept out of it, and that each py_* source folder has an entry header of its
 * own name. It also checks that every widget constructor accepts its Qt parent. Exports is read
 * through variadic helpers that expand its class pack.
 */
#include "gui/widgets/widgets.h"

#include "gui/widgets/common/tooltip.h"
#include "gui/widgets/py_blank/py_blank.h"
#include "gui/widgets/py_combo_box/py_combo_box.h"
#include "gui/widgets/py_credits_bar/py_credits_bar.h"
#include "gui/widgets/py_left_column/py_icon.h"
#include "gui/widgets/py_left_column/py_left_button.h"
#include "gui/widgets/py_left_menu/py_div.h"
#include "gui/widgets/py_left_menu/py_left_menu_button.h"
#include "gui/widgets/py_title_bar/py_div.h"
#include "gui/widgets/py_title_bar/py_title_button.h"

#include <QtTest>

#include <functional>
#include <type_traits>

using namespace vestrel;

namespace {
// Expands the pack into meta-object names in pack order, so the comparison checks order as well as
// membership.
template <typename... Classes> QStringList classNames(widgets::ClassList<Classes...>) {
    return {QString::fromLatin1(Classes::staticMetaObject.className())...};
}

// A fold expression that is true when T equals any class in the pack.
template <typename T, typename... Classes> constexpr bool exported(widgets::ClassList<Classes...>) {
    return (std::is_same_v<T, Classes> || ...);
}

// These fail to compile if the class is ever added to Exports.
static_assert(!exported<PyComboBox>(widgets::Exports{}));
static_assert(!exported<PyBlank>(widgets::Exports{}));
static_assert(!exported<InsideNeumorphismEffect>(widgets::Exports{}));
// The package's PyCredits must name the very same type, not a separate copy.
static_assert(std::is_same_v<widgets::PyCredits, PyCredits>);

// Makes one widget under the given Qt parent.
using MakeUnder = std::function<QWidget*(QWidget*)>;
} // namespace

// Registers the callable type so that QTest can use it as a column type.
Q_DECLARE_METATYPE(MakeUnder)

class WidgetPackageTest : public QObject {
    Q_OBJECT
private slots:
    void exportsInOrder() {
        QCOMPARE(classNames(widgets::Exports{}),
                 (QStringList{"vestrel::PyWindow", "vestrel::PyGrips", "vestrel::PyLeftMenu",
                              "vestrel::PyLeftColumn", "vestrel::PyTitleBar", "vestrel::PyCredits",
                              "vestrel::PyPushButton", "vestrel::PyToggle", "vestrel::PySlider",
                              "vestrel::PyKnob", "vestrel::PyIconButton", "vestrel::PyLineEdit",
                              "vestrel::PyTableWidget", "vestrel::PyMeter", "vestrel::PyPan",
                              "vestrel::OutsideNeumorphismEffect"}));
    }

    // Every widget folder is reached through the header named after it.
    void everyFolderHasItsEntryHeader() {
        // VESTREL_SOURCE_DIR must be defined by the build as the source root.
        const QDir widgetsDir(QStringLiteral(VESTREL_SOURCE_DIR "/gui/widgets"));
        const QStringList folders = widgetsDir.entryList({"py_*"}, QDir::Dirs);
        // The lower bound keeps an empty glob result from passing the loop with no checks at all.
        QVERIFY(folders.size() >= 18);
        for (const QString& folder : folders)
            QVERIFY2(widgetsDir.exists(folder + "/" + folder + ".h"), qPrintable(folder));
    }

    // The two classes outside the package are still reachable through their
    // own folders, and are what they claim to be.
    void foldersReachTheOthers() {
        QCOMPARE(QString(PyComboBox::staticMetaObject.superClass()->className()),
                 QStringLiteral("QComboBox"));
        QCOMPARE(QString(PyBlank::staticMetaObject.superClass()->className()),
                 QStringLiteral("QWidget"));
        QCOMPARE(QString(InsideNeumorphismEffect::staticMetaObject.className()),
                 QStringLiteral("vestrel::InsideNeumorphismEffect"));
    }

    // Every widget takes its Qt parent from its constructor, so the tree owns
    // it from the moment it is made.
    void madeUnderItsParent_data() {
        QTest::addColumn<MakeUnder>("make");
        const auto row = [](const char* name, MakeUnder make) { QTest::newRow(name) << make; };
        // Only the parent matters here; the other arguments are null or empty.
        row("PyWindow", [](QWidget* p) { return new PyWindow(nullptr, {}, p); });
        row("PyGrips", [](QWidget* p) { return new PyGrips(p, QStringLiteral("top")); });
        row("PyLeftMenu", [](QWidget* p) { return new PyLeftMenu({}, p); });
        row("PyLeftColumn", [](QWidget* p) { return new PyLeftColumn(nullptr, nullptr, {}, p); });
        row("PyTitleBar", [](QWidget* p) { return new PyTitleBar(nullptr, nullptr, {}, p); });
        row("PyCredits", [](QWidget* p) {
            return new PyCredits(QString(), QString(), QString(), QString(), 9, QString(), {}, p);
        });
        row("PyPushButton", [](QWidget* p) { return new PyPushButton({}, p); });
        row("PyToggle", [](QWidget* p) { return new PyToggle({}, p); });
        row("PySlider", [](QWidget* p) { return new PySlider({}, p); });
        row("PyKnob", [](QWidget* p) { return new PyKnob({}, p); });
        row("PyIconButton", [](QWidget* p) { return new PyIconButton({}, p); });
        row("PyLineEdit", [](QWidget* p) { return new PyLineEdit({}, p); });
        row("PyTableWidget", [](QWidget* p) { return new PyTableWidget({}, p); });
        row("PyMeter", [](QWidget* p) { return new PyMeter({}, p); });
        row("PyPan", [](QWidget* p) { return new PyPan({}, p); });
        row("PyComboBox", [](QWidget* p) { return new PyComboBox({}, p); });
        row("PyBlank", [](QWidget* p) { return new PyBlank({}, p); });
        row("PyLeftButton", [](QWidget* p) { return new PyLeftButton(nullptr, {}, p); });
        row("PyTitleButton", [](QWidget* p) { return new PyTitleButton(nullptr, {}, p); });
        row("PyLeftMenuButton",
            [](QWidget* p) { return new PyLeftMenuButton(nullptr, QString(), {}, p); });
        row("PyIcon", [](QWidget* p) { return new PyIcon(QString(), QString(), p); });
        row("left-menu PyDiv", [](QWidget* p) { return new py_left_menu::PyDiv(QString(), p); });
        row("title-bar PyDiv", [](QWidget* p) { return new py_title_bar::PyDiv(QString(), p); });
        row("ToolTip", [](QWidget* p) { return new ToolTip(p, QString(), QString(), QString()); });
    }
    void madeUnderItsParent() {
        QFETCH(MakeUnder, make);
        // The owner is on the stack and deletes its child when it goes out of scope.
        QWidget owner;
        QWidget* widget = make(&owner);
        QCOMPARE(widget->parentWidget(), &owner);
    }
};

QTEST_MAIN(WidgetPackageTest)
#include "test_widget_package.moc"

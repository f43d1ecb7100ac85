#include "gui/widgets/widgets.h"

#include "gui/widgets/py_blank/py_blank.h"
#include "gui/widgets/py_combo_box/py_combo_box.h"
#include "gui/widgets/py_credits_bar/py_credits_bar.h"

#include <QtTest>

#include <type_traits>

using namespace vestrel;

namespace {
template <typename... Classes> QStringList classNames(widgets::ClassList<Classes...>) {
    return {QString::fromLatin1(Classes::staticMetaObject.className())...};
}

template <typename T, typename... Classes> constexpr bool exported(widgets::ClassList<Classes...>) {
    return (std::is_same_v<T, Classes> || ...);
}

static_assert(!exported<PyComboBox>(widgets::Exports{}));
static_assert(!exported<PyBlank>(widgets::Exports{}));
static_assert(!exported<InsideNeumorphismEffect>(widgets::Exports{}));
static_assert(std::is_same_v<widgets::PyCredits, PyCredits>);
} // namespace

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
        const QDir widgetsDir(QStringLiteral(VESTREL_SOURCE_DIR "/gui/widgets"));
        const QStringList folders = widgetsDir.entryList({"py_*"}, QDir::Dirs);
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
};

QTEST_MAIN(WidgetPackageTest)
#include "test_widget_package.moc"

#include "shell/search_window.h"

#include "content/db/database.h"
#include "content/version.h"
#include "handbook/sections.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/controls.h"
#include "shell/twips.h"
#include "shell/window_button.h"
#include "shell/zoom.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace kolbix {

namespace {

// What the list's entries hold besides their place line (the display text).
enum Role {
    SnippetRole = Qt::UserRole, // the text around the find
    MarksRole,                  // QList<QPoint>: start and length of each word found
};

// The hits' fonts at the zoom the windows are drawn at.
QFont placeFontNow()
{
    return timesNewRoman(11.25 * zoom::factor(), true);
}
QFont snippetFontNow()
{
    return timesNewRoman(10.5 * zoom::factor(), false);
}

// Draws a hit: its place in bold, then up to three lines of its snippet with the words found
// in bold, and a rule between hits. It is drawn at the zoom: the list
// lays its rows out again when the zoom gives it a new font.
class HitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int SnippetLines = 3;
    static constexpr int Margin = 4;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        const QRect box = option.rect;
        if (option.state & QStyle::State_Selected)
            painter->fillRect(box, colours::Chosen);
        if (index.row() > 0) {
            painter->setPen(colours::Rule);
            painter->drawLine(box.topLeft(), box.topRight());
        }
        const int margin = zoom::scaled(Margin);
        const QRect inner = box.adjusted(margin, margin, -margin, -margin);

        const QFont placeFont = placeFontNow();
        painter->setFont(placeFont);
        painter->setPen(colours::Heading);
        const QFontMetrics placeMetrics(placeFont);
        painter->drawText(
            inner.topLeft() + QPoint(0, placeMetrics.ascent()),
            placeMetrics.elidedText(index.data().toString(), Qt::ElideRight, inner.width()));

        QTextLayout layout(index.data(SnippetRole).toString(), snippetFontNow());
        QList<QTextLayout::FormatRange> marks;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (const QPoint &mark : index.data(MarksRole).value<QList<QPoint>>())
            marks.append({mark.x(), mark.y(), bold});
        layout.setFormats(marks);
        layout.beginLayout();
        qreal y = inner.top() + placeMetrics.height() + 2;
        for (int line = 0; line < SnippetLines; ++line) {
            QTextLine text = layout.createLine();
            if (!text.isValid())
                break;
            text.setLineWidth(inner.width());
            text.setPosition(QPointF(inner.left(), y));
            y += text.height();
        }
        layout.endLayout();
        painter->setPen(Qt::black);
        layout.draw(painter, QPointF());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int height = QFontMetrics(placeFontNow()).height() + 2 +
                           SnippetLines * QFontMetrics(snippetFontNow()).height();
        return {option.rect.width(), height + 2 * zoom::scaled(Margin)};
    }
};

// "Atrasts 21 rezultāts", "Atrasti 12 rezultāti": Latvian counts end in one as one does.
QString foundText(qsizetype total, qsizetype shown)
{
    const bool one = total % 10 == 1 && total % 100 != 11;
    QString text = one ? QStringLiteral("Atrasts %1 rezultāts").arg(total)
                       : QStringLiteral("Atrasti %1 rezultāti").arg(total);
    if (shown < total)
        text += QStringLiteral(", rādīti pirmie %1").arg(shown);
    return text + u'.';
}

} // namespace

SearchWindow::SearchWindow(Program &program)
    : NotebookWindow(program,
                     Frame{.caption = QStringLiteral("Kolbix %1    Meklēšana").arg(version()),
                           .icon = QStringLiteral("search"),
                           .tabIndex = {2, 3, 4},
                           .surface = Surface::Arrow})
{
    setupQuery();
    setupResults();
    // The words are typed first: the field has the focus, and Tab leads on to the hits and
    // then to the window buttons.
    setTabOrder(txt, lst);
    setTabOrder(lst, cmd(0));
    txt->setFocus();
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::setupQuery()
{
    Label9 = addLabel(this, QStringLiteral("Label9"), QStringLiteral("Meklēšana"),
                      twRect(240, 480, 4215, 375), timesNewRoman(15.75, true), colours::Heading,
                      Qt::AlignHCenter);
    addLine({240, 960}, {4440, 960}, colours::Rule, 3);

    txt = new QLineEdit(this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setAttribute(Qt::WA_NoMousePropagation);
    txt->setGeometry(twRect(240, 1200, 4215, 435));
    txt->setFont(timesNewRoman(12, true));
    txt->setClearButtonEnabled(true);
    txt->setAccessibleName(QStringLiteral("Meklējamie vārdi"));
    txt->installEventFilter(this);
    connect(txt, &QLineEdit::textChanged, this, [this] { run([this] { txt_Change(); }); });

    Label2 = addLabel(this, QStringLiteral("Label2"), QString(), twRect(240, 1800, 4215, 375),
                      timesNewRoman(12, true), colours::Heading, Qt::AlignLeft);

    Label3 =
        addLabel(this, QStringLiteral("Label3"),
                 QStringLiteral("Raksti vārdu vai tā sākumu, piemēram, „kolba”, „skābe” vai "
                                "„R45”; der jebkura vārda forma, arī „filtrēt” vai "
                                "„filtrēšana”. Vispirms rāda vietas, kurās ir visi vārdi. "
                                "Garumzīmes un mīkstinājuma zīmes var nerakstīt.\n\n"
                                "Bultiņas uz augšu un uz leju pārvietojas pa atrasto, Enter "
                                "vai klikšķis atver izvēlēto vietu."),
                 twRect(240, 2880, 4215, 3120), timesNewRoman(12, false), Qt::black, Qt::AlignLeft);
    Label3->setWordWrap(true);

    Label5 = addLabel(this, QStringLiteral("Label5"),
                      QStringLiteral("Nevienā vietā nav visu meklēto vārdu; rādītas vietas, "
                                     "kurās to ir visvairāk."),
                      twRect(240, 2220, 4215, 600), timesNewRoman(10.5, false), colours::Heading,
                      Qt::AlignLeft);
    Label5->setWordWrap(true);
    Label5->hide();
}

void SearchWindow::setupResults()
{
    Label1 = addLabel(this, QStringLiteral("Label1"), QStringLiteral("Atrastais"),
                      twRect(5040, 600, 4215, 375), timesNewRoman(14.25, false), colours::Heading,
                      Qt::AlignHCenter);
    addLine({5040, 960}, {9240, 960}, colours::Rule, 2);

    auto *list = new ColouredList(this);
    list->setColours(Qt::black, colours::Field);
    lst = list;
    lst->setObjectName(QStringLiteral("lst"));
    lst->setAttribute(Qt::WA_NoMousePropagation);
    lst->setGeometry(twRect(5040, 1080, 4215, 4935));
    lst->setAccessibleName(QStringLiteral("Atrastās vietas"));
    lst->setItemDelegate(new HitDelegate(lst));
    lst->setUniformItemSizes(true);
    lst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lst->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lst->installEventFilter(this);
    connect(lst, &QListWidget::itemClicked, this, [this] { run([this] { lst_Click(); }); });

    Label4 = addLabel(this, QStringLiteral("Label4"),
                      QStringLiteral("Nekas netika atrasts\n\n"
                                     "Pārbaudi, vai vārdi uzrakstīti pareizi, vai raksti tikai "
                                     "vārda sākumu, piemēram, „skāb” vai „kolb”."),
                      twRect(5160, 1200, 3975, 2400), timesNewRoman(12, false), Qt::black,
                      Qt::AlignHCenter);
    Label4->setWordWrap(true);
    Label4->hide();
}

void SearchWindow::Form_Load()
{
    // Without a database the search still finds what the documents and the program hold.
    std::unique_ptr<db::Database> database;
    try {
        database = db::Database::open(program().content().dir());
    } catch (const RuntimeError &) {
    }
    m_index = handbook::SearchIndex::build(program().content(), database.get());
    if (database)
        database->close();
}

void SearchWindow::txt_Change()
{
    lst->clear();
    m_places.clear();
    Label2->clear();
    Label4->hide();
    Label5->hide();
    const handbook::SearchIndex::Result result = m_index.search(txt->text(), MaxShown);
    if (result.hits.isEmpty()) {
        Label4->setVisible(!txt->text().trimmed().isEmpty());
        return;
    }

    for (const handbook::Hit &hit : result.hits) {
        auto *item = new QListWidgetItem(handbook::sectionTitle(hit.place.section()) +
                                         QStringLiteral(" · ") + hit.title);
        item->setData(SnippetRole, hit.snippet.text);
        // A screen reader reads the place, then the text around the find.
        item->setData(Qt::AccessibleDescriptionRole, hit.snippet.text);
        QList<QPoint> marks;
        for (const auto &[start, length] : hit.snippet.marks)
            marks.append(QPoint(int(start), int(length)));
        item->setData(MarksRole, QVariant::fromValue(marks));
        lst->addItem(item);
        m_places.append(hit.place);
    }
    lst->setCurrentRow(0);
    Label2->setText(foundText(result.total, result.hits.size()));
    Label5->setVisible(result.partial);
}

void SearchWindow::lst_Click()
{
    const int row = lst->currentRow();
    if (row < 0 || row >= m_places.size())
        return;
    const handbook::Place place = m_places[row];
    // As a menu entry opens its section: the section on screen first, then this window gone.
    const QString window = handbook::sectionWindow(place.section());
    program().show(window);
    program().find<NotebookWindow>(window)->showPlace(place);
    hide();
    program().unload(objectName());
}

void SearchWindow::openSearch()
{
    txt->setFocus(Qt::ShortcutFocusReason);
    txt->selectAll();
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        run([this] { lst_Click(); });
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // In the field, the arrow keys walk the hits, and the words stay where they are typed.
        if (watched == txt) {
            QCoreApplication::sendEvent(lst, event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kolbix

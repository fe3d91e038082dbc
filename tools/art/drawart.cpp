// Draws the application's icon and splash picture: a stylised Tarrabox board.
//
//   tarra_drawart [FOLDER]        the 256 x 256 .ico and the 300 x 299 splash
//                                 .png compiled into the application; run by
//                                 hand when the art changes, the output is
//                                 committed under resources/
//   tarra_drawart --icons FOLDER  the desktop's icon theme files, drawn at
//                                 every build: FOLDER/<N>x<N>/apps/tarrabox.png
//                                 for the usual sizes and, when built with
//                                 SVG support, FOLDER/scalable/apps/tarrabox.svg
//
// The icon is painted on a 256-unit grid and scaled, so each size is drawn
// from the shapes themselves rather than shrunk from the largest picture.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#ifdef TARRA_ART_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>

namespace {
void drawDisplay(QPainter &p, QRectF area, const QString &text)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 10, 10));
    p.drawRoundedRect(area, 4, 4);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setBold(true);
    font.setPixelSize(int(area.height() * 0.7));
    p.setFont(font);
    p.setPen(QColor(255, 40, 30));
    p.drawText(area, Qt::AlignCenter, text);
}

void drawChip(QPainter &p, QRectF area, const QString &label)
{
    p.setPen(QColor(170, 170, 170));
    for (qreal x = area.left() + 4; x < area.right() - 2; x += 6) {
        p.drawLine(QPointF(x, area.top() - 3), QPointF(x, area.top()));
        p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(area);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QColor(220, 220, 220));
    p.drawText(area, Qt::AlignCenter, label);
}

QImage drawSplash()
{
    QImage image(300, 299, QImage::Format_ARGB32);
    image.fill(QColor(12, 90, 50));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // copper traces
    p.setPen(QPen(QColor(200, 160, 60, 120), 2));
    for (int i = 0; i < 9; ++i)
        p.drawLine(20 + i * 30, 10, 20 + i * 30, 288);
    drawDisplay(p, QRectF(20, 18, 260, 46), QStringLiteral("6809 uP"));
    drawChip(p, QRectF(22, 84, 118, 26), QStringLiteral("MC6809"));
    drawChip(p, QRectF(160, 84, 56, 26), QStringLiteral("2716"));
    drawChip(p, QRectF(224, 84, 56, 26), QStringLiteral("6116"));
    drawChip(p, QRectF(22, 122, 90, 22), QStringLiteral("MC6821"));
    static const char *keys[4][7] = {
        {"X", "P", "L", "Ofs", "Cnt", "Go", "Reg"},
        {"Bpt", "B", "C", "D", "E", "F", "Mem"},
        {"", "6", "7", "8", "9", "A", "dec"},
        {"0", "1", "2", "3", "4", "5", "inc"},
    };
    QFont keyFont(QStringLiteral("DejaVu Sans"));
    keyFont.setBold(true);
    keyFont.setPixelSize(11);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col) {
            const QRectF key(22 + col * 37, 158 + row * 33, 32, 28);
            p.setPen(QColor(10, 10, 10));
            p.setBrush(row < 2 && col > 0 && row == 1 ? QColor(235, 235, 225) : QColor(210, 210, 200));
            p.drawRoundedRect(key, 3, 3);
            p.setFont(keyFont);
            p.drawText(key, Qt::AlignCenter, QString::fromLatin1(keys[row][col]));
        }
    }
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setItalic(true);
    title.setBold(true);
    title.setPixelSize(14);
    p.setFont(title);
    p.setPen(QColor(240, 240, 230));
    p.drawText(QRectF(120, 120, 170, 26), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("TARRABOX 09"));
    return image;
}

// The icon on its 256-unit grid.
void paintIcon(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 90, 50));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 28, 28);
    drawDisplay(p, QRectF(28, 36, 200, 84), QStringLiteral("09"));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            p.setBrush(QColor(220, 220, 210));
            p.drawRoundedRect(QRectF(34 + col * 50, 144 + row * 46, 38, 36), 5, 5);
        }
}

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    paintIcon(p);
    return image;
}

// The sizes desktops look up in the hicolor theme (menus 16-48, launchers
// and software centres 64-256).
const int iconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool writeThemeIcons(const QString &folder)
{
    for (int size : iconSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) || !drawIcon(size).save(dir + QStringLiteral("/tarrabox.png"), "PNG"))
            return false;
    }
#ifdef TARRA_ART_SVG
    const QString dir = folder + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(dir))
        return false;
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/tarrabox.svg"));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Tarrabox 6809"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paintIcon(p);
    return p.end();
#else
    return true;
#endif
}
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--icons") {
        if (writeThemeIcons(QString::fromLocal8Bit(argv[2])))
            return 0;
        std::fprintf(stderr, "tarra_drawart: cannot write the icons under %s\n", argv[2]);
        return 1;
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = drawSplash().save(folder + QStringLiteral("/Image_Tarrabox_VRK.png"))
                    && drawIcon(256).save(folder + QStringLiteral("/Tarrabox.ico"), "ICO");
    return ok ? 0 : 1;
}

#pragma once
// The channel grid's in-place tone list.

#include <QComboBox>

namespace vandrel {

// A drop-down list as narrow as the tone column: "CTC100.0" and "CTC103.5"
// must read whole at that width, where the style's text margins and arrow
// button leave room for five characters. It draws the style's frame, then a
// narrower arrow and the text with the one-pixel margins of the grid's cells.
class InPlaceToneList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    static constexpr int kMargin = 1;
    static constexpr int kMinArrowWidth = 7;

    // Where the chosen item's text and the arrow are drawn.
    QRect textRect() const;
    QRect arrowRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int widestItem() const;
};

} // namespace vandrel

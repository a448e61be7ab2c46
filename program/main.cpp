// Entry point; replaced by the full program sequence as the units land.
#include "platform/RunTime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    RunTime::SetParameters(argc, argv);
    QApplication app(argc, argv);
    return 0;
}

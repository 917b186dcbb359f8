/*
 * Holds one optional callback, set by ImpostaDopoDownload5min and run by DopoDownload5min only
 * when set.
 */
#include "Download5min.h"

namespace {
std::function<void()> dopoDownload;
}

void ImpostaDopoDownload5min(std::function<void()> f)
{
    dopoDownload = std::move(f);
}

void DopoDownload5min()
{
    if (dopoDownload)
        dopoDownload();
}

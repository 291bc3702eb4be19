#pragma once

#include "CVxString.h"

struct AVCodecContext;
struct AVPacket;

// Hands a packet to the decoder with the readers' error records for path. True when it went in or
// the decoder answered EAGAIN or end of file (logged; the caller goes on receiving frames); false
// after any other failure.
bool VxSendPacketLogged(AVCodecContext* decoder, const AVPacket* packet, const CVxString& path);

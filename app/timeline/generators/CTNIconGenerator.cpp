/*
 * Relays thumbnail requests to the shared streaming context and its answers to one receiver. The
 * context is given a counted getter instead of the generator, and an answer travels from getter to
 * generator to receiver, so a null on the way drops it. The context is looked up again at each
 * call and no pointer to it is kept.
 */
#include "CTNIconGenerator.h"

#include "CVxStreamingContext.h"
#include "IVxIconGeneratorCallBack.h"
#include "SVxIcon.h"

// An answer without a request id is ignored; the receiver hears only of numbered ones.
void CVxIconGeneratorGetter::onIconReady(SVxIcon*)
{
}

void CVxIconGeneratorGetter::onIconReady(SVxIcon* icon, std::int64_t requestId)
{
    if (m_generator && m_generator->receiver() && icon)
        m_generator->receiver()->iconReady(icon, icon->time, requestId);
}

CVxIconGeneratorGetter::~CVxIconGeneratorGetter()
{
    m_generator = nullptr;
}

CTNIconGenerator::CTNIconGenerator()
    : m_getter(new CVxIconGeneratorGetter(this))
{
}

CTNIconGenerator::~CTNIconGenerator()
{
    // Cleared first, so an answer that arrives during the cancelling reaches nobody.
    m_receiver = nullptr;
    // Rows built again (a reopened draft, a ratio switch) would otherwise leave the engine decoding
    // the strips of views that are gone, ahead of the new ones.
    cancelIconRequests();
    // The engine may hold the getter longer than this object lives, so the getter's pointer back
    // has to be cleared here.
    m_getter->detach();
}

std::int64_t CTNIconGenerator::requestIcon(const CVxString& path, std::int64_t time, int flags)
{
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    return context ? context->requestIcon(m_getter.get(), path, time, flags) : 0;
}

CVxRefPtr<SVxIcon> CTNIconGenerator::getIconFromCache(const CVxString& path, std::int64_t time, int flags)
{
    CVxRefPtr<SVxIcon> icon;
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    if (context)
        context->getIconFromCache(path, time, &icon, flags);
    return icon;
}

void CTNIconGenerator::cancelIconRequests()
{
    if (CVxStreamingContext* context = CVxStreamingContext::getInstance())
        context->cancelIconRequests(m_getter.get());
}

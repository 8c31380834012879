/*
 * Runs HTTP requests on one worker thread and hands each result to its callback through the
 * mailbox. `start` files the callback under a new id and posts an order; the worker carries out
 * orders, drives curl and reports what has finished. `m_waiting` stays with the caller's side and
 * `m_transfers` with the worker, so neither map has a lock. An id that is gone from its map is
 * over, and anything that still arrives for it is dropped.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <thread>

#include "base/log.h"
#include "platform/net/http_transfer.h"

namespace xq::platform {
namespace {

constexpr int IDLE_WAIT_MS = 60'000;

CURLM* makeMulti() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

}  // namespace

/// The thread on which all transfers run. The app thread reaches it through a mailbox of its own.
class HttpClient::Worker {
public:
    using Report = std::function<void(Id, HttpResponse)>;

    explicit Worker(Report report) : m_report(std::move(report)) {
        m_orders.setWakeHook([this] { curl_multi_wakeup(m_multi.get()); });
        m_thread = std::thread([this] { run(); });
    }

    ~Worker() {
        // Set by an order, so the flag is touched only on the worker's thread. The wake-up cuts
        // short a poll that could last a minute.
        m_orders.post([this] { m_quitting = true; });
        m_thread.join();
    }

    void start(Id id, HttpRequest request) {
        m_orders.post([this, id, order = std::move(request)] {
            // Built in place, because the transfer gives curl its own address and cannot be
            // copied.
            if (m_transfers.try_emplace(id, m_multi.get(), order).first->second.isRunning()) return;
            log::warning("an HTTP request was not sent: its address or a header is malformed");
            finish(id, {.error = HttpError::BadRequest});
        });
    }

    void abort(Id id) {
        m_orders.post([this, id] { finish(id, {.error = HttpError::Aborted}); });
    }

private:
    void run() {
        while (true) {
            while (const auto order = m_orders.take()) (*order)();
            if (m_quitting) return;
            int running = 0;
            curl_multi_perform(m_multi.get(), &running);
            collectFinished();
            // A wake-up sent after the orders were taken is not lost: it makes this poll return at
            // once.
            curl_multi_poll(m_multi.get(), nullptr, 0, IDLE_WAIT_MS, nullptr);
        }
    }

    void collectFinished() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
            const auto done = std::ranges::find(m_transfers, message->easy_handle,
                                                [](const auto& entry) { return entry.second.handle(); });
            // The result must be read before `finish` erases the transfer, since removing its
            // handle from curl invalidates `message`.
            finish(done->first, done->second.takeResponse(message->data.result));
        }
    }

    void finish(Id id, HttpResponse response) {
        // An abort that comes after the response finds nothing to erase, so a request is reported
        // once.
        if (m_transfers.erase(id) > 0) m_report(id, std::move(response));
    }

    Report m_report;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> m_multi{makeMulti(), curl_multi_cleanup};
    // Declared after `m_multi`, so that it is destroyed first and running transfers can still
    // leave it.
    std::map<Id, HttpTransfer> m_transfers;
    Mailbox m_orders;
    bool m_quitting = false;
    std::thread m_thread;
};

HttpClient::HttpClient(Mailbox& mailbox) : m_outbox(mailbox) {}

HttpClient::~HttpClient() = default;

HttpClient::Id HttpClient::start(HttpRequest request, Done done) {
    if (!m_worker) {
        m_worker = std::make_unique<Worker>([this, sender = m_outbox.sender()](Id id, HttpResponse result) {
            sender.post([this, id, response = std::move(result)] { finish(id, response); });
        });
    }
    const Id id{++m_lastId};
    m_waiting.emplace(id, std::move(done));
    m_worker->start(id, std::move(request));
    return id;
}

void HttpClient::abort(Id id) {
    if (m_waiting.contains(id)) m_worker->abort(id);
}

void HttpClient::cancel(Id id) {
    // Comes before the erase, as `abort` ignores an id that is not waiting.
    abort(id);
    m_waiting.erase(id);
}

void HttpClient::cancelAll() {
    while (!m_waiting.empty()) cancel(m_waiting.begin()->first);
}

void HttpClient::finish(Id id, const HttpResponse& response) {
    // Taken out before the call, so `done` may itself start or cancel requests.
    if (const auto waiting = m_waiting.extract(id)) waiting.mapped()(response);
}

}  // namespace xq::platform

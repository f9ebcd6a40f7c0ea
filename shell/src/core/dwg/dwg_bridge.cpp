/*
 * Checks an import call, registers its job, then runs the conversion through the executor it was
 * given and answers from there. The job's flag is shared between the table and the conversion,
 * which is how a cancel reaches work already under way.
 */
#include "core/dwg/dwg_bridge.h"

#include "core/arguments.h"
#include "core/dwg/reply_frame.h"
#include "core/texts.h"

namespace quorl::shell::dwg {

DwgBridge::DwgBridge(JobTable& jobs, Conversion conversion, BlockingExecutor blocking)
    : jobs_(jobs), conversion_(std::move(conversion)), blocking_(std::move(blocking)) {}

void DwgBridge::import_local(Invocation call, Completion done) {
  const std::string* job_id = call.header(kJobHeader);
  if (job_id == nullptr || !is_valid_job_id(*job_id))
    return done(Answer::reject(std::string(texts::kMissingJobId)));
  auto* body = std::get_if<Bytes>(&call.body);
  if (body == nullptr) return done(Answer::reject(std::string(texts::kDrawingNotRaw)));
  // An oversized drawing is answered with a failure frame, unlike the malformed calls above, which
  // are rejected.
  if (call.raw_body_too_large || body->size() > kInputLimitBytes)
    return done(Answer::raw(failure("limit_input", std::string(texts::kDrawingTooLarge))));

  // The raw body already belongs to this call: it is handed on, not copied.
  auto drawing = std::make_shared<Bytes>(std::move(*body));
  CancelFlag flag;
  try {
    flag = jobs_.register_job(*job_id);
  } catch (...) {
    // A throw and a broken table both end as a null flag, so one check covers them.
    flag = nullptr;
  }
  if (!flag) return done(Answer::reject(std::string(texts::kInternalStateError)));

  // The id is copied because job_id points into call, which is gone once this method returns.
  blocking_([this, id = *job_id, drawing, flag, done = std::move(done)]() mutable {
    Answer answer;
    try {
      answer = Answer::raw(conversion_(*drawing, flag));
    } catch (...) {
      answer = Answer::reject(std::string(texts::kConversionTaskFailed));
    }
    drawing.reset();
    // The entry is removed before the answer goes out, so the id is already free when the caller
    // hears back.
    jobs_.finish_job(id);
    done(std::move(answer));
  });
}

void DwgBridge::cancel(const Invocation& call, Completion done) {
  auto job = string_argument(call, "job");
  if (!job.ok()) return done(Answer::reject(job.rejection()));
  jobs_.cancel(*job);
  done(Answer::value(nullptr));
}

}  // namespace quorl::shell::dwg

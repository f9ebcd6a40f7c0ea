// The two DWG commands: `dwg_import_local` registers a job and answers with the conversion's
// reply frame, `dwg_import_cancel` sets or pre-sets a job's cancel flag.
#pragma once

#include <functional>

#include "core/dwg/job_table.h"
#include "core/invocation.h"

namespace quorl::shell::dwg {

// DWG data accepted per request; exactly this many bytes still pass.
inline constexpr std::size_t kInputLimitBytes = 134'217'728;
inline constexpr const char* kJobHeader = "x-quorl-job";

// The conversion as the bridge runs it on the blocking pool.
using Conversion = std::function<Bytes(const Bytes& drawing, const CancelFlag& cancelled)>;
// Runs one task on the blocking pool.
using BlockingExecutor = std::function<void(std::function<void()>)>;

class DwgBridge {
 public:
  DwgBridge(JobTable& jobs, Conversion conversion, BlockingExecutor blocking);

  // Call on the asynchronous runtime; `done` is called once the conversion has answered.
  void import_local(Invocation call, Completion done);
  // Answers null at once, whatever the id.
  void cancel(const Invocation& call, Completion done);

 private:
  JobTable& jobs_;
  Conversion conversion_;
  BlockingExecutor blocking_;
};

}  // namespace quorl::shell::dwg

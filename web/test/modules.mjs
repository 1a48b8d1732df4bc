// The page picks its module by what the browser can do; these make it take the other one.

// Before the page's scripts run, the browser seems to have no promise integration, so the
// page loads its Asyncify module.
export function withoutPromiseIntegration(page) {
  return page.evaluateOnNewDocument(() => {
    delete WebAssembly.Suspending;
    delete WebAssembly.promising;
  });
}

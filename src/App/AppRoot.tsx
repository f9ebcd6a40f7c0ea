// The application root: it grows into sign-in, dashboard and the open project's workspace.
export function AppRoot() {
  return (
    <main data-testid="app-root" className="app-root">
      <h1>Quorl</h1>
    </main>
  );
}

// The start screen's navigation: collapsed or expanded, remembered on this device.
export const DASHBOARD_NAV_COLLAPSED_KEY = 'quorl-dashboard-nav-collapsed';

/** Expanded unless "1" is stored; unreadable storage keeps the default. */
export function readDashboardNavCollapsed(): boolean {
  try {
    return localStorage.getItem(DASHBOARD_NAV_COLLAPSED_KEY) === '1';
  } catch {
    return false;
  }
}

export function writeDashboardNavCollapsed(collapsed: boolean): void {
  try {
    localStorage.setItem(DASHBOARD_NAV_COLLAPSED_KEY, collapsed ? '1' : '0');
  } catch {
    // The choice still holds in this window.
  }
}

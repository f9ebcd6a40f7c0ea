// What the I/O Mapping view shows, kept for the session only: the print pages and the exports
// read it so that a printed switch looks like the one on screen.
export type FrontPanelSubView = 'vlan' | 'panel';
export type PortLabelMode = 'name' | 'code' | 'cable' | 'poe';

export interface FrontPanelViewState {
  subView: FrontPanelSubView;
  portLabelMode: PortLabelMode;
  selectedDeviceId: string | null;
}

const INITIAL: FrontPanelViewState = Object.freeze({ subView: 'vlan', portLabelMode: 'name', selectedDeviceId: null });
let state: FrontPanelViewState = INITIAL;

export function setFrontPanelViewState(patch: Partial<FrontPanelViewState>): void {
  state = { ...state, ...patch };
}

export const getFrontPanelViewState = (): FrontPanelViewState => state;

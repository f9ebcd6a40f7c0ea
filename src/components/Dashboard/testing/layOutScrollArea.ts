// Test support for the start screen's virtualised lists.

/** jsdom lays nothing out: the dashboard's scroll area gets a height, so the list draws its rows. */
export function layOutScrollArea(height: number) {
  const original = Object.getOwnPropertyDescriptor(Element.prototype, 'clientHeight');
  Object.defineProperty(Element.prototype, 'clientHeight', {
    configurable: true,
    get(this: Element) {
      return this.classList.contains('dashboard-content') ? height : 0;
    },
  });
  return () => original && Object.defineProperty(Element.prototype, 'clientHeight', original);
}

import { describe, expect, it } from 'vitest';
import { render, screen } from '@testing-library/react';
import { AppRoot } from './AppRoot';

describe('AppRoot', () => {
  it('renders the application root with the product name', () => {
    render(<AppRoot />);
    expect(screen.getByTestId('app-root').textContent).toContain('Quorl');
  });
});

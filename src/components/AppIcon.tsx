export function AppIcon({ size = 24, className }: { size?: number; className?: string }) {
  return <img src="/quorl-icon.png" width={size} height={size} alt="" className={className} style={{ objectFit: 'contain' }} />;
}
